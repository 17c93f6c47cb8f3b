#pragma once

#include <vector>

#include "platform/render/RenderList.h"

namespace sluice {

// Builders that append indexed triangles to a render item (don't mix with plain lists).
class Shapes {
  public:
    // corners in the order top-left, top-right, bottom-right, bottom-left of the picture.
    static void Quad(RenderList::Item& item, const Vec3 corners[4], Color color,
                     Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    static void Rect(RenderList::Item& item, Vec2 min, Vec2 max, Color color, float z = 0);
    // A stroke of `width` from a to b with square ends.
    static void Line(RenderList::Item& item, Vec2 a, Vec2 b, float width, Color color, float z = 0);
    static void Disc(RenderList::Item& item, Vec2 centre, float radius, Color color,
                     int segments = 24, float z = 0);
    static void ConvexPolygon(RenderList::Item& item, const std::vector<Vec2>& points, Color color,
                              float z = 0);
};

}  // namespace sluice
