#pragma once

#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

namespace sluice {

// Fills a flat mesh on its node with a material: a rectangle of `size` centred on the node, or
// the convex outline `points` when given. Walls and backgrounds swap materials with SetMaterial.
class MeshRenderer : public Drawable {
  public:
    Material material;
    Vec2 size{1, 1};           // local units
    std::vector<Vec2> points;  // convex outline in local units; empty: the rectangle
    Vec2 tiling{0, 0};         // local units per texture repeat; 0: the texture spans the mesh
    int sortingOrder = 0;

    void SetMaterial(const Material& m) { material = m; }
    const Material& GetMaterial() const { return material; }
    void Draw(RenderList& list) override;
    static void Declare(Fields<MeshRenderer>& f);
};

}  // namespace sluice
