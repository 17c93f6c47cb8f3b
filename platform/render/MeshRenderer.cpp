/*
 * Fills a convex outline, or a rectangle when fewer than three points are given, with triangles in
 * one world-layer item. Draw works out texture coordinates in local units and transforms only the
 * positions, so the picture moves and turns with the node.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Fields.h"

namespace sluice {

void MeshRenderer::Draw(RenderList& list) {
    if (material.color.a <= 0) return;
    std::vector<Vec2> outline = points;
    if (outline.size() < 3) {
        Vec2 h = size * 0.5f;
        outline = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The floor avoids a division by zero for a mesh with no width or height.
    Vec2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
    RenderList::Item& item = list.Add(RenderList::Layer::World, sortingOrder, material.texture);
    item.overlapCells = material.color.a >= 1;
    Node& n = GetNode();
    // A tiled texture is anchored at the node's origin: with tiling 2, x = 3 gives u = 1.5.
    // Otherwise the outline's bounds map to 0..1.
    for (Vec2 p : outline) {
        // v runs down the picture, so the mesh's top edge shows the texture's top row.
        Vec2 uv = tiling.x > 0 && tiling.y > 0 ? Vec2{p.x / tiling.x, -p.y / tiling.y}
                                               : Vec2{(p.x - lo.x) / span.x, (hi.y - p.y) / span.y};
        item.vertices.push_back({n.TransformPoint({p.x, p.y, 0}), material.color, uv});
    }
    // A fan around point 0, which relies on the outline being convex: 4 points give (0, 1, 2) and
    // (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        item.indices.insert(item.indices.end(), {0, i, i + 1});
}

void MeshRenderer::Declare(Fields<MeshRenderer>& f) {
    f.Field("material", &MeshRenderer::material)
        .Field("size", &MeshRenderer::size, Within{-1e4, 1e4})
        .Field("points", &MeshRenderer::points, Within{-1e4, 1e4})
        .Field("tiling", &MeshRenderer::tiling, Within{0, 1000})
        .Field("sortingOrder", &MeshRenderer::sortingOrder, Within{-32768, 32767});
}

}  // namespace sluice
