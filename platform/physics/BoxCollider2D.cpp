/*
 * Turns a box's size into a four-cornered Box2D polygon, mapping each corner through the builder
 * before the shape is made.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/physics/ShapeBuilder.h"

namespace sluice {

void BoxCollider2D::Declare(Fields<BoxCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("size", &BoxCollider2D::size, Within{0, 1e4});
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    b2Vec2 corners[4] = {builder.Point({-hx, -hy}), builder.Point({hx, -hy}),
                         builder.Point({hx, hy}), builder.Point({-hx, hy})};
    b2Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    // This cross product is the mapped box's area; a zero size adds no shape rather than a
    // degenerate polygon.
    if (std::fabs(b2Cross(e1, e2)) < b2_linearSlop * b2_linearSlop) return;  // flat
    b2PolygonShape box;
    box.Set(corners, 4);
    builder.Add(box);
}

}  // namespace sluice
