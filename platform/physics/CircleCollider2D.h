#pragma once

#include "platform/physics/Collider2D.h"

namespace sluice {

// A disc; the radius grows with the larger of the node's x and y scale.
class CircleCollider2D : public Collider2D {
  public:
    static void Declare(Fields<CircleCollider2D>& f);

    float radius = 0.5f;

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace sluice
