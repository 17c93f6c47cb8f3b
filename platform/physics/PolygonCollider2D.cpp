/*
 * Turns an outline of points into Box2D polygon fixtures. The points are moved into the body's
 * frame once; an outline that passes the convexity test and has few enough corners for Box2D
 * becomes one shape, while others go through the triangulator, whose indices pick corners from the
 * moved points. Each piece passes an area test before it reaches the builder, so slivers leave no
 * fixture.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/physics/PolygonTriangulator.h"
#include "platform/physics/ShapeBuilder.h"

namespace sluice {

namespace {
// Box2D welds points closer than this and refuses a polygon without area.
constexpr float kMinTriangleArea = 1e-5f;

bool AddConvex(ShapeBuilder& builder, const b2Vec2* pts, int count) {
    float area = 0;
    for (int i = 0; i < count; ++i) area += b2Cross(pts[i], pts[(i + 1) % count]);
    // The cross products sum to twice the area, hence the half; the sign is dropped because either
    // winding is allowed.
    if (std::fabs(area) * 0.5f < kMinTriangleArea) return false;
    b2PolygonShape shape;
    shape.Set(pts, count);
    builder.Add(shape);
    return true;
}
}  // namespace

void PolygonCollider2D::Declare(Fields<PolygonCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("points", &PolygonCollider2D::points, ListLength{3, 1000}, Within{-1e4, 1e4});
    // This measures the unscaled points, so AddConvex still has to test: an area of 1 under a node
    // scale of 0.003 on both axes shrinks to 0.000009, below the limit.
    f.Check("points", [](const PolygonCollider2D& c) {
        float area = std::fabs(PolygonTriangulator::SignedArea(c.points));
        return area < kMinTriangleArea ? "the polygon encloses no area (" + FormatLimit(area) +
                                             " square units, less than the limit of " +
                                             FormatLimit(kMinTriangleArea) + ")"
                                       : std::string();
    });
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (points.size() < 3) return;
    std::vector<b2Vec2> body;
    body.reserve(points.size());
    for (Vec2 p : points) body.push_back(builder.Point(p));
    if (points.size() <= b2_maxPolygonVertices && PolygonTriangulator::IsConvex(points)) {
        AddConvex(builder, body.data(), static_cast<int>(body.size()));
        return;
    }
    std::vector<int> tris;
    PolygonTriangulator::Triangulate(points, tris);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        b2Vec2 t[3] = {body[tris[i]], body[tris[i + 1]], body[tris[i + 2]]};
        AddConvex(builder, t, 3);
    }
}

}  // namespace sluice
