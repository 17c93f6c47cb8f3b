/*
 * Turns a finger's touch or stroke into a clipping polygon and the quick tests that go with it.
 * MakeDisc or MakeCapsule must come first: each replaces the vertices and sets the mode on which
 * the bounds and block tests branch.
 */
#include "DigShape.h"

#include <algorithm>
#include <cmath>

#include "platform/terrain/ClipScale.h"

namespace sluice::bench {

void DigShape::MakeDisc(Vec2 centre) {
    capsule = false;
    current = centre;
    vertices.clear();
    for (int i = 0; i < segmentCount; ++i) {
        float rad = ((-360.0f / segmentCount) * i + -90.0f) * kDeg2Rad;
        vertices.push_back(ClipScale::ToIntPoint(
            {centre.x + std::cos(rad) * radius, centre.y + std::sin(rad) * radius}));
    }
}

// The two points must differ, since their distance is a divisor. (a, b) is the stroke's unit
// normal, so a * x + b * y + c is a signed distance from its line.
void DigShape::MakeCapsule(Vec2 begin, Vec2 end) {
    capsule = true;
    previous = begin;
    current = end;
    float dx = end.x - begin.x, dy = end.y - begin.y;
    float length = std::sqrt(dx * dx + dy * dy);
    a = -dy / length;
    b = dx / length;
    c = -(begin.x * a + begin.y * b);
    float angle = std::atan2(dy / length, dx / length) * kRad2Deg;
    float phi = (dx / dy < 0) ? angle : -angle;
    dividend = std::fabs(std::cos((phi + 45) * kDeg2Rad) * 0.71428573f);
    vertices.clear();
    int h = segmentCount / 2;
    auto point = [&](Vec2 at, int i) {
        float rad = ((angle + 270) + (-360.0f / segmentCount) * i) * kDeg2Rad;
        vertices.push_back(
            ClipScale::ToIntPoint({at.x + radius * std::cos(rad), at.y + radius * std::sin(rad)}));
    };
    // With 10 segments each loop gives 6 points, 12 in all. Both include i = h, which makes a
    // straight side; an even segmentCount keeps h steps a half turn.
    for (int i = 0; i <= h; ++i) point(begin, i);
    for (int i = h; i <= segmentCount; ++i) point(end, i);
}

ShapeBounds DigShape::GetBounds() {
    if (!capsule) return {current - Vec2{radius, radius}, current + Vec2{radius, radius}};
    return {{std::min(previous.x, current.x) - radius, std::min(previous.y, current.y) - radius},
            {std::max(previous.x, current.x) + radius, std::max(previous.y, current.y) + radius}};
}

bool DigShape::CheckBlockOverlapping(Vec2 p, float size) {
    if (!capsule)
        return std::fabs(current.x - p.x) - radius - size * 0.5f < 0 &&
               std::fabs(current.y - p.y) - radius - size * 0.5f < 0;
    // The line has no ends here, so blocks beyond the stroke pass too. The margin runs from about
    // 1.98 block sizes along an axis to 1.4 on a diagonal.
    return std::fabs(a * p.x + b * p.y + c) - radius - size / dividend < 0;
}

}  // namespace sluice::bench
