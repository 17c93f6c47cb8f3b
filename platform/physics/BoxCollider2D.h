#pragma once

#include "platform/physics/Collider2D.h"

namespace sluice {

// A rectangle centred on the node (plus offset).
class BoxCollider2D : public Collider2D {
  public:
    static void Declare(Fields<BoxCollider2D>& f);

    Vec2 size{1, 1};

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace sluice
