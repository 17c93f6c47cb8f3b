#include "platform/ui/FontFace.h"

#include <strings.h>

#include "platform/engine/Fields.h"

namespace sluice {

bool FieldCodec<FontFace>::Read(const Json& j, FontFace& o, LoadContext&, std::string& e) {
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
    if (v != 0 && v != 1) {
        e = "font face " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<FontFace>(v);
    return true;
}

void FieldCodec<FontFace>::Write(const FontFace& o, Json& j, SaveContext&) {
    j = o == FontFace::Display ? "display" : "body";
}

}  // namespace sluice
