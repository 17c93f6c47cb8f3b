#pragma once

#include <clipper.hpp>
#include <vector>

#include "platform/terrain/ShapeBounds.h"

namespace sluice {

// A shape that SandTerrain::Cut subtracts from the sand. Everything is terrain-local; the ring is
// at ClipScale's integer scale.
class ClipShape {
  public:
    virtual ~ClipShape() = default;
    // A box that contains the shape.
    virtual ShapeBounds GetBounds() = 0;
    // The outline: a simple closed polygon, the last point not repeating the first.
    virtual const std::vector<ClipperLib::IntPoint>& GetVertices() = 0;
    // Whether the shape may overlap the square block centred at centre with edge size. True may
    // be conservative; false leaves the block untouched.
    virtual bool CheckBlockOverlapping(Vec2 centre, float size) = 0;
};

}  // namespace sluice
