/*
 * Converts the typeface choice between JSON and its enum: the reader takes a name in any case or
 * the integer 0 or 1, the writer puts out the lower-case name, and one shared value type ties the
 * two together.
 */
#include "platform/ui/FontFace.h"

#include <strings.h>

#include "platform/engine/FieldCodecs.h"

namespace sluice {

namespace {
bool ReadFontFace(const Json& j, void* value, std::string& e) {
    auto& o = *static_cast<FontFace*>(value);
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (strcasecmp(name.c_str(), "body") == 0) {
            o = FontFace::Body;
            return true;
        }
        if (strcasecmp(name.c_str(), "display") == 0) {
            o = FontFace::Display;
            return true;
        }
        e = "unknown font face '" + name + "' (body or display)";
        return false;
    }
    int v = 0;
    if (!ReadInt(j, v, e)) return false;
    // Checked before the cast, so a 2 is refused with an error and the target keeps its old value;
    // a new enumerator needs this test widened.
    if (v != 0 && v != 1) {
        e = "font face " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<FontFace>(v);
    return true;
}

void WriteFontFace(const void* value, Json& j) {
    const auto& o = *static_cast<const FontFace*>(value);
    j = o == FontFace::Display ? "display" : "body";
}
}  // namespace

const ValueType& ValueTypeOf<FontFace>::Get() {
    static const NamedCodec codec{ReadFontFace, WriteFontFace};
    static const ValueType t = NamedValueType<FontFace>(codec);
    return t;
}

}  // namespace sluice
