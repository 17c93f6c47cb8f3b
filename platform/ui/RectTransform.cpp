/*
 * Works out where an element lies by walking up to the nearest canvas and composing matrices on
 * the way back. ResolveSpace and Compute call each other up the tree until a node with a Canvas
 * ends the walk with a fresh matrix and the canvas's size. Nothing is cached, so each rectangle or
 * screen query repeats the walk and sees the current anchors and node placement. Corner offsets
 * are another view of sizeDelta and anchoredPosition, not stored separately.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/Fields.h"
#include "platform/ui/Canvas.h"

namespace sluice {

namespace {

Affine2 LocalPlacement(const Node& n, Vec2 origin) {
    // Scale applies first, then rotation, then the move, so the first two act about the pivot, the
    // origin of the element's own space.
    Vec2 s{n.localScale.x, n.localScale.y};
    return Affine2::Translate(origin + n.localPosition.XY()) *
           Affine2::Rotate(n.localRotation.ZAngle()) * Affine2::Scale(s);
}

// The element's own matrix and rectangle, given its parent's space.
void Place(const RectTransform& rt, const Affine2& parentM, const RectTransform::Rect& pr,
           Affine2& m, RectTransform::Rect& r) {
    // With a parent from 0 to 800, anchors 0 and 1, pivot 0.5 and sizeDelta -40, the width is 760,
    // the pivot lands at 400 and the rectangle runs from -380 to 380 around it, that is 20 to 780
    // in the parent.
    Vec2 amin{pr.x + rt.anchorMin.x * pr.width, pr.y + rt.anchorMin.y * pr.height};
    Vec2 amax{pr.x + rt.anchorMax.x * pr.width, pr.y + rt.anchorMax.y * pr.height};
    Vec2 size = amax - amin + rt.sizeDelta;
    Vec2 pivotPos{amin.x + (amax.x - amin.x) * rt.pivot.x + rt.anchoredPosition.x,
                  amin.y + (amax.y - amin.y) * rt.pivot.y + rt.anchoredPosition.y};
    m = parentM * LocalPlacement(rt.GetNode(), pivotPos);
    r = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// The element's matrix and rectangle; false when no canvas is above it.
bool Compute(const RectTransform& rt, Affine2& m, RectTransform::Rect& r, Canvas** canvas) {
    const Node& n = rt.GetNode();
    // An element on the canvas's own node covers the whole canvas; its anchors and size are
    // ignored.
    if (auto* own = n.GetComponent<Canvas>()) {
        m = Affine2{};
        Vec2 s = own->GetSize();
        r = {0, 0, s.x, s.y};
        if (canvas) *canvas = own;
        return true;
    }
    Affine2 pm;
    RectTransform::Rect pr;
    // Place runs even without a canvas, so GetRect still gives a size: with no parent the anchors
    // collapse to a point and sizeDelta alone counts.
    bool ok = n.GetParent() && RectTransform::ResolveSpace(*n.GetParent(), pm, pr, canvas);
    Place(rt, pm, pr, m, r);
    return ok;
}

}  // namespace

bool RectTransform::ResolveSpace(const Node& node, Affine2& toCanvas, Rect& rect, Canvas** canvas) {
    if (auto* c = node.GetComponent<Canvas>()) {
        toCanvas = Affine2{};
        Vec2 s = c->GetSize();
        rect = {0, 0, s.x, s.y};
        if (canvas) *canvas = c;
        return true;
    }
    if (auto* rt = node.GetComponent<RectTransform>()) return Compute(*rt, toCanvas, rect, canvas);
    if (!node.GetParent()) {
        toCanvas = Affine2{};
        rect = {};
        return false;
    }
    Affine2 pm;
    bool ok = ResolveSpace(*node.GetParent(), pm, rect, canvas);
    toCanvas = pm * LocalPlacement(node, {0, 0});
    return ok;
}

Vec2 RectTransform::GetOffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::GetOffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Read before sizeDelta changes, since the opposite corner depends on it and must stay put.
    // With offsets -50 and 50 and pivot 0.5, a new minimum of -10 gives size 60 and position 20,
    // so the maximum is still 50.
    Vec2 max = GetOffsetMax();
    sizeDelta = max - offset;
    anchoredPosition = {offset.x + sizeDelta.x * pivot.x, offset.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 min = GetOffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

RectTransform::Rect RectTransform::GetRect() const {
    Affine2 m;
    Rect r;
    Compute(*this, m, r, nullptr);
    return r;
}

Affine2 RectTransform::LocalToCanvas() const {
    Affine2 m;
    Rect r;
    Compute(*this, m, r, nullptr);
    return m;
}

Canvas* RectTransform::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Affine2 m;
    Rect r;
    Canvas* canvas = nullptr;
    if (!Compute(*this, m, r, &canvas) || !canvas) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = canvas->CanvasToScreen(m.Apply(local[i]));
}

RectTransform::Rect RectTransform::GetScreenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    // Every corner is compared because the y axis flips on the way to the screen and rotation can
    // make any of them the extreme; a rotated element gets bounds larger than itself.
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Affine2 m;
    Rect r;
    Canvas* canvas = nullptr;
    if (!Compute(*this, m, r, &canvas) || !canvas) return {};
    return m.Inverse().Apply(canvas->ScreenToCanvas(screen));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Affine2 m;
    Rect r;
    Canvas* canvas = nullptr;
    if (!Compute(*this, m, r, &canvas) || !canvas) return false;
    // Tested in the element's own space, so rotation is exact here, unlike with GetScreenRect;
    // points on the edges count as inside.
    Vec2 p = m.Inverse().Apply(canvas->ScreenToCanvas(screen));
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void RectTransform::Declare(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin, Within{0, 1})
        .Field("anchorMax", &RectTransform::anchorMax, Within{0, 1})
        .Field("pivot", &RectTransform::pivot, Within{-10, 10})
        .Field("anchoredPosition", &RectTransform::anchoredPosition, Within{-1e6, 1e6})
        .Field("sizeDelta", &RectTransform::sizeDelta, Within{-1e6, 1e6});
}

}  // namespace sluice
