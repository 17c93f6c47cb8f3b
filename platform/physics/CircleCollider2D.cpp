/*
 * Builds one Box2D circle, its centre mapped by the builder and its radius multiplied by the
 * builder's scale.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/Fields.h"
#include "platform/physics/ShapeBuilder.h"

namespace sluice {

void CircleCollider2D::Declare(Fields<CircleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("radius", &CircleCollider2D::radius, Within{0.001, 1000});
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    b2CircleShape circle;
    circle.m_p = builder.Point({0, 0});
    circle.m_radius = radius * builder.Scale();
    // A zero scale leaves no circle to add.
    if (circle.m_radius <= 0) return;
    builder.Add(circle);
}

}  // namespace sluice
