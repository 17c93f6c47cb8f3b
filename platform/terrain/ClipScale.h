#pragma once

#include <clipper.hpp>

#include "platform/engine/Math.h"

namespace sluice {

// The terrain kit's integer scale: Clipper works on integers, which are terrain-local world units
// times 100000. Every cut shape converts its ring with these, so shapes and terrain agree.
struct ClipScale {
    static constexpr float kScale = 100000.0f;

    // Clipper refuses coordinates beyond this (with an exception); far inside its 2^62.
    static constexpr float kFarthest = 1e18f;

    // Multiplied in single precision and truncated toward zero. A NaN or a point beyond Clipper's
    // range would make the cast undefined: it goes to 0 or to the edge of the range.
    static ClipperLib::cInt ToInt(float units) {
        float scaled = units * kScale;
        if (scaled != scaled) return 0;
        scaled = scaled < -kFarthest ? -kFarthest : scaled > kFarthest ? kFarthest : scaled;
        return static_cast<ClipperLib::cInt>(scaled);
    }
    static ClipperLib::IntPoint ToIntPoint(Vec2 local) {
        return ClipperLib::IntPoint(ToInt(local.x), ToInt(local.y));
    }
    static float ToUnits(ClipperLib::cInt value) {
        return static_cast<float>(static_cast<double>(value) / kScale);
    }
    static Vec2 ToVec2(const ClipperLib::IntPoint& p) { return {ToUnits(p.X), ToUnits(p.Y)}; }
};

}  // namespace sluice
