/*
 * Appends coloured triangles to a render item as new vertices with indices into them. Quad and
 * ConvexPolygon do the appending; Rect and Line work out four corners for Quad, and Disc a ring of
 * points for ConvexPolygon. Several shapes can therefore share one item.
 */
#include "platform/render/Shapes.h"

#include <cmath>

namespace sluice {

namespace {
int Base(const RenderList::Item& item) {
    return static_cast<int>(item.vertices.size());
}
}  // namespace

void Shapes::Quad(RenderList::Item& item, const Vec3 corners[4], Color color, Vec2 uvMin,
                  Vec2 uvMax) {
    // Taken before the pushes, since indices count from the item's first vertex: with 4 vertices
    // present, the triangles are 4, 5, 6 and 4, 6, 7.
    int b = Base(item);
    item.vertices.push_back({corners[0], color, {uvMin.x, uvMin.y}});
    item.vertices.push_back({corners[1], color, {uvMax.x, uvMin.y}});
    item.vertices.push_back({corners[2], color, {uvMax.x, uvMax.y}});
    item.vertices.push_back({corners[3], color, {uvMin.x, uvMax.y}});
    item.indices.insert(item.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void Shapes::Rect(RenderList::Item& item, Vec2 min, Vec2 max, Color color, float z) {
    Vec3 c[4] = {{min.x, max.y, z}, {max.x, max.y, z}, {max.x, min.y, z}, {min.x, min.y, z}};
    Quad(item, c, color);
}

void Shapes::Line(RenderList::Item& item, Vec2 a, Vec2 b, float width, Color color, float z) {
    Vec2 d = b - a;
    float len = d.Magnitude();
    // Without length there is no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The direction turned a quarter and scaled to half the width: from (0, 0) to (4, 0) with
    // width 2, n is (0, 1).
    Vec2 n = Vec2(-d.y, d.x) * (0.5f * width / len);
    Vec3 c[4] = {{a + n, z}, {b + n, z}, {b - n, z}, {a - n, z}};
    Quad(item, c, color);
}

void Shapes::Disc(RenderList::Item& item, Vec2 centre, float radius, Color color, int segments,
                  float z) {
    std::vector<Vec2> ring;
    ring.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * i / segments;
        ring.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    ConvexPolygon(item, ring, color, z);
}

void Shapes::ConvexPolygon(RenderList::Item& item, const std::vector<Vec2>& points, Color color,
                           float z) {
    // The fan below gives two triangles fewer than there are points, so a Disc of under three
    // segments adds nothing.
    if (points.size() < 3) return;
    int b = Base(item);
    for (Vec2 p : points) item.vertices.push_back({{p, z}, color, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        item.indices.insert(item.indices.end(), {b, b + i, b + i + 1});
}

}  // namespace sluice
