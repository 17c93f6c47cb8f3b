/*
 * Makes a Bullet box from the size times the given scale, halved because btBoxShape takes half
 * extents.
 */
#include "platform/physics/BoxCollider3D.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/physics/Bullet3D.h"

namespace sluice {

void BoxCollider3D::Declare(Fields<BoxCollider3D>& f) {
    f.Inherit<Collider3D>();
    f.Field("size", &BoxCollider3D::size, Within{0.001, 1e4});
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(Vec3 scale) const {
    Vec3 half = Vec3::Scale(size, scale) * 0.5f;
    // A zero or negative product on one axis gives null, no shape.
    if (half.x <= 0 || half.y <= 0 || half.z <= 0) return nullptr;
    return std::make_unique<btBoxShape>(ToBullet(half));
}

}  // namespace sluice
