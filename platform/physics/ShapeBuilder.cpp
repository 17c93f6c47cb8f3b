/*
 * Carries a collider's local shape over to fixtures on its body. Points go from the node's space
 * through the world into the body's frame, and Add gives each shape the collider's material and
 * filter settings. The body's transform is copied on construction, so a builder must not be used
 * after the body moves.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/physics/Collider2D.h"

namespace sluice {

ShapeBuilder::ShapeBuilder(Collider2D& c, b2Body& b)
    : collider(c), body(b), bodyTransform(b.GetTransform()) {}

b2Vec2 ShapeBuilder::Point(Vec2 local) const {
    Vec2 q = local + collider.offset;
    Vec3 w = collider.GetNode().TransformPoint({q.x, q.y, 0});
    return b2MulT(bodyTransform, b2Vec2(w.x, w.y));
}

float ShapeBuilder::Scale() const {
    Vec3 s = collider.GetNode().GetLossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void ShapeBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = collider.density;
    def.friction = collider.friction;
    def.restitution = collider.bounciness;
    def.isSensor = collider.isTrigger;
    def.filter.groupIndex = static_cast<int16_t>(collider.collisionGroup);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider.owner);
    // Box2D clones the shape, so callers may pass a local one; the collider keeps the fixture
    // pointer.
    collider.fixtures.push_back(body.CreateFixture(&def));
}

}  // namespace sluice
