#pragma once

#include <clipper.hpp>

#include "platform/engine/Math.h"

namespace sluice {

// The terrain kit's integer scale: Clipper works on integers, which are terrain-local world units
// times 100000. Every cut shape converts its ring with these, so shapes and terrain agree.
struct ClipScale {
    static constexpr float kScale = 100000.0f;

    // Multiplied in single precision and truncated toward zero.
    static ClipperLib::cInt ToInt(float units) {
        return static_cast<ClipperLib::cInt>(units * kScale);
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
