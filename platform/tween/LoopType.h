#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"

namespace sluice {

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// Content writes "restart" or "yoyo" (any case); the integer value is accepted too.
template <>
struct ValueTypeOf<LoopType> {
    static const ValueType& Get();
};

}  // namespace sluice
