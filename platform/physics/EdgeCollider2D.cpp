/*
 * Turns a list of points into Box2D line shapes. The builder converts the points, near duplicates
 * are dropped, and the rest become one chain when one-sided or a separate edge per segment when
 * two-sided; fewer than two remaining points give no shape.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/physics/ShapeBuilder.h"

namespace sluice {

void EdgeCollider2D::Declare(Fields<EdgeCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Field("points", &EdgeCollider2D::points, ListLength{2, ContentLimits::MaxListLength},
            Within{-1e4, 1e4});
    f.Check("points", [](const EdgeCollider2D& c) {
        // Points closer than this are merged when the chain is built.
        constexpr float MinSpan = 0.01f;
        for (Vec2 p : c.points)
            if (std::fabs(p.x - c.points[0].x) > MinSpan ||
                std::fabs(p.y - c.points[0].y) > MinSpan)
                return std::string();
        return std::string("every point lies on the first one: the line has no length");
    });
    f.Field("loop", &EdgeCollider2D::loop);
    f.Field("oneSided", &EdgeCollider2D::oneSided);
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    // Box2D merges nothing for us: points closer than its slop would break the chain.
    std::vector<b2Vec2> pts;
    for (Vec2 p : points) {
        b2Vec2 q = builder.Point(p);
        // Both sides are squared: the limit is twice the slop, 0.01 with Box2D's usual 0.005.
        // Measuring from the last kept point lets a run of tiny steps add up.
        if (!pts.empty() && b2DistanceSquared(pts.back(), q) <= 4 * b2_linearSlop * b2_linearSlop)
            continue;
        pts.push_back(q);
    }
    // A last point repeating the first would give the closed line a segment without length.
    if (loop && pts.size() > 2 &&
        b2DistanceSquared(pts.back(), pts.front()) <= 4 * b2_linearSlop * b2_linearSlop)
        pts.pop_back();
    if (pts.size() < 2) return;
    int n = static_cast<int>(pts.size());
    if (oneSided) {
        b2ChainShape chain;
        if (loop && n >= 3) {
            chain.CreateLoop(pts.data(), n);
        } else {
            // Ghost ends continue the line straight on.
            b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
            b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
            chain.CreateChain(pts.data(), n, prev, next);
        }
        builder.Add(chain);
        return;
    }
    // Four points make four edges when closed, the last from 3 back to 0, and three when open.
    int segments = loop && n >= 3 ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(pts[i], pts[(i + 1) % n]);
        builder.Add(edge);
    }
}

}  // namespace sluice
