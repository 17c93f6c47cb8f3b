/*
 * Makes a Bullet sphere sized by the collider's radius and the node's scale.
 */
#include "platform/physics/SphereCollider3D.h"

#include <algorithm>

#include "platform/engine/Fields.h"
#include "platform/physics/Bullet3D.h"

namespace sluice {

void SphereCollider3D::Declare(Fields<SphereCollider3D>& f) {
    f.Inherit<Collider3D>();
    f.Field("radius", &SphereCollider3D::radius, Within{0.001, 1000});
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(Vec3 scale) const {
    // A sphere cannot stretch: radius 0.5 under scale (1, 2, 3) becomes 1.5.
    float r = radius * std::max({scale.x, scale.y, scale.z});
    if (r <= 0) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

}  // namespace sluice
