/*
 * Gives drawable elements their shared groundwork: where they lie, whether a point hits them, and
 * a render item to fill. GetSpace finds the matrix, rectangle and canvas, and fails when no canvas
 * is above. HitTest and BeginItem both ask MaskClip for the visible part, so drawing and pointers
 * agree on what a mask hides. Space::ToScreen then takes an element's own coordinates through the
 * canvas to pixels.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"

namespace sluice {

namespace {

// The screen rectangle every mask above `node` leaves visible; false when there is no mask.
bool MaskClip(const Node& node, RectTransform::Rect& clip) {
    bool any = false;
    // Starts at the parent, so a mask on the node itself clips its children but not the node's own
    // graphic.
    for (const Node* n = node.GetParent(); n; n = n->GetParent()) {
        auto* mask = n->GetComponent<RectMask2D>();
        auto* rt = n->GetComponent<RectTransform>();
        if (!mask || !rt || !mask->IsActiveAndEnabled()) continue;
        RectTransform::Rect r = rt->GetScreenRect();
        if (!any) {
            clip = r;
            any = true;
            continue;
        }
        float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        float x1 = std::min(clip.x + clip.width, r.x + r.width);
        float y1 = std::min(clip.y + clip.height, r.y + r.height);
        // Masks that don't overlap leave a size of zero, not a negative one: 0 to 100 against 150
        // to 200 gives x 150, width 0.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

}  // namespace

Vec3 Graphic::Space::ToScreen(Vec2 local) const {
    Vec2 p = canvas->CanvasToScreen(toCanvas.Apply(local));
    return {p.x, p.y, 0};
}

Canvas* Graphic::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

bool Graphic::GetSpace(Space& space) const {
    return RectTransform::ResolveSpace(GetNode(), space.toCanvas, space.rect, &space.canvas) &&
           space.canvas;
}

Color Graphic::DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
}

bool Graphic::HitTest(Vec2 screen) const {
    Space s;
    if (!GetSpace(s)) return false;
    RectTransform::Rect clip;
    // Masks are compared in pixels by their upright screen bounds, while the element itself is
    // tested in its own space below, which stays exact when it is rotated.
    if (MaskClip(GetNode(), clip) &&
        (screen.x < clip.x || screen.y < clip.y || screen.x > clip.x + clip.width ||
         screen.y > clip.y + clip.height))
        return false;
    // An element scaled to nothing (a folded menu at scale 0) covers no point; its inverse
    // would take every point to its pivot.
    const Affine2& m = s.toCanvas;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vec2 p = s.toCanvas.Inverse().Apply(s.canvas->ScreenToCanvas(screen));
    const auto& r = s.rect;
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

RenderList::Item* Graphic::BeginItem(RenderList& list, const Space& space,
                                     const std::string& texture) {
    RectTransform::Rect clip;
    bool masked = MaskClip(GetNode(), clip);
    // Comes before the item is added, so a fully hidden graphic leaves no empty item in the list.
    if (masked && (clip.width <= 0 || clip.height <= 0)) return nullptr;
    RenderList::Item& item =
        list.Add(RenderList::Layer::Screen, space.canvas->sortingOrder, texture);
    if (masked) {
        item.clipped = true;
        item.clip = {clip.x, clip.y, clip.width, clip.height};
    }
    return &item;
}

void Graphic::Declare(Fields<Graphic>& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace sluice
