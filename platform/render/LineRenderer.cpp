/*
 * Turns a list of positions into flat points, then adds a thick segment for each neighbouring pair
 * and, when the colour is opaque, a disc for each point, all to one world-layer item.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/Fields.h"
#include "platform/render/Shapes.h"

namespace sluice {

namespace {
constexpr int kJoinSegments = 10;
}

void LineRenderer::Draw(RenderList& list) {
    if (positions.size() < 2 || width <= 0 || color.a <= 0) return;
    std::vector<Vec2> pts;
    for (Vec3 p : positions)
        pts.push_back(useWorldSpace ? p.XY() : GetNode().TransformPoint(p).XY());
    // Repeating the first point closes the shape with the same segment loop: 3 positions give 4
    // points and 3 segments.
    if (loop) pts.push_back(pts.front());
    float z = positions.front().z;
    // Added only after the checks above, so an invisible line leaves no empty item in the list.
    RenderList::Item& item = list.Add(RenderList::Layer::World, sortingOrder);
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        Shapes::Line(item, pts[i], pts[i + 1], width, color, z);
    // Discs at the joins and ends round the corners off; overlapping alpha would show darker
    // spots, so translucent lines keep square joins.
    if (color.a >= 1)
        for (Vec2 p : pts) Shapes::Disc(item, p, width * 0.5f, color, kJoinSegments, z);
}

void LineRenderer::Declare(Fields<LineRenderer>& f) {
    f.Field("positions", &LineRenderer::positions, Within{-1e4, 1e4})
        .Field("width", &LineRenderer::width, Within{0, 100})
        .Field("color", &LineRenderer::color)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("sortingOrder", &LineRenderer::sortingOrder, Within{-32768, 32767});
}

}  // namespace sluice
