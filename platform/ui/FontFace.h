#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"

namespace sluice {

// The game's two typefaces: a clean one for sentences and small print, and a rounded display
// face for titles, numbers and buttons.
enum class FontFace { Body, Display };

// Content writes "body" or "display" (any case); the integer value is accepted too.
template <>
struct ValueTypeOf<FontFace> {
    static const ValueType& Get();
};

}  // namespace sluice
