#pragma once

#include "engine/Fields.h"

namespace sluice {

// A rectangle of initial sand, terrain-local world units.
struct SandRect {
    Vec2 min;
    Vec2 max;

    static void Declare(StructFields<SandRect>& f) {
        f.Field("min", &SandRect::min);
        f.Field("max", &SandRect::max);
    }
};

}  // namespace sluice
