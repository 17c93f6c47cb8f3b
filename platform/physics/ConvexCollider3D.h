#pragma once

#include <vector>

#include "platform/physics/Collider3D.h"

namespace sluice {

// The convex hull of `points` (local units); a shard of rock, a wedge, a gear's rim.
class ConvexCollider3D : public Collider3D {
  public:
    static void Declare(Fields<ConvexCollider3D>& f);

    std::vector<Vec3> points;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace sluice
