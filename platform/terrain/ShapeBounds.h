#pragma once

#include "platform/engine/Math.h"

namespace sluice {

// An axis-aligned box around a cut shape, terrain-local world units.
struct ShapeBounds {
    Vec2 lower;
    Vec2 upper;
};

}  // namespace sluice
