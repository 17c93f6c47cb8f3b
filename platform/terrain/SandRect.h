#pragma once

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// A rectangle of initial sand, terrain-local world units.
struct SandRect {
    Vec2 min;
    Vec2 max;

    static void Declare(StructFields<SandRect>& f);
};

}  // namespace sluice
