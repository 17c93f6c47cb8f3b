/*
 * Converts a LoopType to and from JSON through a codec that its ValueType is built from. Reading
 * takes a name or an integer and leaves the target unchanged on failure, with the reason in e;
 * writing produces the lower-case name.
 */
#include "platform/tween/LoopType.h"

#include <strings.h>

#include "platform/engine/FieldCodecs.h"

namespace sluice {

namespace {
bool ReadLoopType(const Json& j, void* value, std::string& e) {
    auto& o = *static_cast<LoopType*>(value);
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (strcasecmp(name.c_str(), "restart") == 0) {
            o = LoopType::Restart;
            return true;
        }
        if (strcasecmp(name.c_str(), "yoyo") == 0) {
            o = LoopType::Yoyo;
            return true;
        }
        e = "unknown loop type '" + name + "' (restart or yoyo)";
        return false;
    }
    int v = 0;
    if (!ReadInt(j, v, e)) return false;
    // Checked before the cast: 0 is Restart and 1 is Yoyo, while 2 or -1 is reported as out of
    // range.
    if (v != 0 && v != 1) {
        e = "loop type " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<LoopType>(v);
    return true;
}

void WriteLoopType(const void* value, Json& j) {
    const auto& o = *static_cast<const LoopType*>(value);
    j = o == LoopType::Yoyo ? "yoyo" : "restart";
}
}  // namespace

const ValueType& ValueTypeOf<LoopType>::Get() {
    // The codec must precede t, which is constructed from it.
    static const NamedCodec codec{ReadLoopType, WriteLoopType};
    static const ValueType t = NamedValueType<LoopType>(codec);
    return t;
}

}  // namespace sluice
