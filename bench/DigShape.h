#pragma once

#include <vector>

#include "platform/terrain/ClipShape.h"

namespace sluice::bench {

// The finger's cut shapes as the game makes them (a 10-point disc, a 12-point capsule of radius
// 0.6) with the same block test, so cut costs are measured on real input.
class DigShape : public ClipShape {
  public:
    float radius = 0.6f;
    int segmentCount = 10;

    void MakeDisc(Vec2 centre);
    void MakeCapsule(Vec2 begin, Vec2 end);

    ShapeBounds GetBounds() override;
    const std::vector<ClipperLib::IntPoint>& GetVertices() override { return vertices; }
    bool CheckBlockOverlapping(Vec2 centre, float size) override;

  private:
    bool capsule = false;
    Vec2 current, previous;
    float a = 0, b = 0, c = 0, dividend = 1;
    std::vector<ClipperLib::IntPoint> vertices;
};

}  // namespace sluice::bench
