#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace sluice {

// A simple polygon of any winding; concave ones and ones with more than eight corners are split
// into triangles.
class PolygonCollider2D : public Collider2D {
  public:
    static void Declare(Fields<PolygonCollider2D>& f);

    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace sluice
