#include "platform/physics/ConvexCollider3D.h"

#include "platform/engine/Fields.h"
#include "platform/physics/Bullet3D.h"

namespace sluice {

namespace {
// Bullet pads hulls by a margin; a thin one keeps shards the size they look.
constexpr float kHullMargin = 0.01f;
}  // namespace

void ConvexCollider3D::Declare(Fields<ConvexCollider3D>& f) {
    f.Inherit<Collider3D>();
    // Four points at the least span a volume.
    f.Field("points", &ConvexCollider3D::points, ListLength{4, 1000}, Within{-1e4, 1e4});
}

std::unique_ptr<btCollisionShape> ConvexCollider3D::MakeShape(Vec3 scale) const {
    if (points.size() < 4) return nullptr;  // no volume
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vec3 p : points) hull->addPoint(ToBullet(Vec3::Scale(p, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace sluice
