#pragma once

#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace sluice {

// A polyline of constant width with round joins, in the world.
class LineRenderer : public Drawable {
  public:
    std::vector<Vec3> positions;
    float width = 0.1f;  // world units
    Color color{1, 1, 1, 1};
    bool loop = false;
    bool useWorldSpace = true;  // false: positions are local to the node
    int sortingOrder = 0;

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void Draw(RenderList& list) override;
    static void Declare(Fields<LineRenderer>& f);
};

}  // namespace sluice
