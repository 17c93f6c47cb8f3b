#pragma once

#include "platform/physics/Collider3D.h"

namespace sluice {

// A ball centred on the node (plus center); the largest axis of the node's scale sizes it.
class SphereCollider3D : public Collider3D {
  public:
    static void Declare(Fields<SphereCollider3D>& f);

    float radius = 0.5f;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace sluice
