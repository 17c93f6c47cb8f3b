#include "platform/tween/LoopType.h"

#include <strings.h>

#include "platform/engine/Fields.h"

namespace sluice {

bool FieldCodec<LoopType>::Read(const Json& j, LoopType& o, LoadContext&, std::string& e) {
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
    if (v != 0 && v != 1) {
        e = "loop type " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<LoopType>(v);
    return true;
}

void FieldCodec<LoopType>::Write(const LoopType& o, Json& j, SaveContext&) {
    j = o == LoopType::Yoyo ? "yoyo" : "restart";
}

}  // namespace sluice
