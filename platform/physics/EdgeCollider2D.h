#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace sluice {

// A line through points. Two-sided by default; with oneSided it is a chain that collides only on
// the right of each segment's direction (list a solid's outline counter-clockwise, a container's
// inside clockwise). loop closes it.
class EdgeCollider2D : public Collider2D {
  public:
    static void Declare(Fields<EdgeCollider2D>& f);

    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    bool loop = false;
    bool oneSided = false;

  protected:
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace sluice
