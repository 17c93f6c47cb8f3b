#pragma once

#include "platform/physics/Collider3D.h"

namespace sluice {

// A box centred on the node (plus center).
class BoxCollider3D : public Collider3D {
  public:
    static void Declare(Fields<BoxCollider3D>& f);

    Vec3 size{1, 1, 1};

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace sluice
