#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

// Splits a simple polygon (either winding, no holes) into triangles by ear clipping.
class PolygonTriangulator {
  public:
    // Appends index triples into points, each triangle counter-clockwise.
    static void Triangulate(const std::vector<Vec2>& points, std::vector<int>& triangles);
    static float SignedArea(const std::vector<Vec2>& points);  // positive when counter-clockwise
    static bool IsConvex(const std::vector<Vec2>& points);
};

}  // namespace sluice
