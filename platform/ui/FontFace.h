#pragma once

#include <string>

#include "platform/engine/FieldCodecFwd.h"

namespace sluice {

// The game's two typefaces: a clean one for sentences and small print, and a rounded display
// face for titles, numbers and buttons.
enum class FontFace { Body, Display };

// Content writes "body" or "display" (any case); the integer value is accepted too.
template <>
struct FieldCodec<FontFace> : PlainCodec<FontFace> {
    static bool Read(const Json& j, FontFace& o, LoadContext& ctx, std::string& e);
    static void Write(const FontFace& o, Json& j, SaveContext& ctx);
};

}  // namespace sluice
