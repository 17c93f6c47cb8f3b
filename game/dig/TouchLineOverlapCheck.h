#pragma once

#include "platform/engine/Math.h"

namespace sluice {

// The line through a capsule's two end points in normal form (a·x + b·y + c = 0, (a, b) a unit
// normal), its direction in degrees, and the scale the capsule's block test divides by.
struct TouchLineOverlapCheck {
    float a = 0;
    float b = 0;
    float c = 0;
    float angle = 0;
    float dividend = 1;

    TouchLineOverlapCheck() = default;
    TouchLineOverlapCheck(Vec2 p1, Vec2 p2);
    // Unsigned distance of p from the infinite line.
    float GetDistance(Vec2 p) const;
};

}  // namespace sluice
