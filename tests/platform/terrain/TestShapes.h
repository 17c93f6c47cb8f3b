/*
 * Test cut shapes and the outlines they are built from. Disc and Capsule produce clockwise rings
 * in world-style float units; RingShape converts a ring to Clipper integers, keeps its float
 * bounds, and hands both out while logging each query, so a test can check the order and arguments
 * afterwards.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/terrain/ClipScale.h"
#include "platform/terrain/ClipShape.h"

namespace sluice::test {

// A cut shape given by its outline, answering true for every block, that writes down what the
// terrain asked of it.
class RingShape : public ClipShape {
  public:
    std::vector<ClipperLib::IntPoint> ring;
    ShapeBounds bounds;
    std::vector<std::string> calls;
    std::vector<Vec2> askedCentres;
    std::vector<float> askedSizes;

    RingShape() = default;
    explicit RingShape(const std::vector<Vec2>& outline) {
        // Seeded from the first point, since starting at zero would stretch the bounds to the
        // origin; an empty outline leaves zero bounds and an empty ring.
        bounds.lower = bounds.upper = outline.empty() ? Vec2{} : outline[0];
        for (Vec2 p : outline) {
            ring.push_back(ClipScale::ToIntPoint(p));
            bounds.lower = {std::min(bounds.lower.x, p.x), std::min(bounds.lower.y, p.y)};
            bounds.upper = {std::max(bounds.upper.x, p.x), std::max(bounds.upper.y, p.y)};
        }
    }

    ShapeBounds GetBounds() override {
        calls.push_back("GetBounds");
        return bounds;
    }
    const std::vector<ClipperLib::IntPoint>& GetVertices() override {
        calls.push_back("GetVertices");
        return ring;
    }
    // An override that skips this base version also skips the recording.
    bool CheckBlockOverlapping(Vec2 centre, float size) override {
        calls.push_back("CheckBlockOverlapping");
        askedCentres.push_back(centre);
        askedSizes.push_back(size);
        return true;
    }
};

inline std::vector<Vec2> Disc(Vec2 c, float r, int segments = 16) {
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = -6.2831853f * i / segments - 1.5707963f;  // clockwise from below, like digging
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

inline std::vector<Vec2> Capsule(Vec2 a, Vec2 b, float r, int segments = 10) {
    float angle = std::atan2(b.y - a.y, b.x - a.x);
    std::vector<Vec2> pts;
    int h = segments / 2;
    for (int i = 0; i <= h; ++i) {
        // Starts on the right of the direction a to b and turns clockwise behind a to its left;
        // segments should be even so that h is exactly half a turn.
        float t = angle + 4.712389f - 6.2831853f / segments * i;
        pts.push_back({a.x + std::cos(t) * r, a.y + std::sin(t) * r});
    }
    // Repeats angle h around b, making the straight side parallel to a-b: 10 segments give 12
    // points.
    for (int i = h; i <= segments; ++i) {
        float t = angle + 4.712389f - 6.2831853f / segments * i;
        pts.push_back({b.x + std::cos(t) * r, b.y + std::sin(t) * r});
    }
    return pts;
}

}  // namespace sluice::test
