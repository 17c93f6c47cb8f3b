/*
 * Converts between screen pixels and layout units, with every conversion resting on ScaleFactor.
 * The factor is worked out from the current screen size on each call, so a resize needs no
 * refresh. Layout y grows upwards from the bottom edge and screen y downwards from the top, hence
 * the flip in both directions.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

float Canvas::ScaleFactor() const {
    float sw = static_cast<float>(GetEngine().ScreenWidth());
    float sh = static_cast<float>(GetEngine().ScreenHeight());
    // Raising the reference size to at least 1 keeps a zero or negative value from breaking the
    // division.
    float rx = sw / std::max(referenceResolution.x, 1.0f);
    float ry = sh / std::max(referenceResolution.y, 1.0f);
    switch (screenMatchMode) {
        case ScaleMode::Expand:
            // With the default reference, a 1080 × 2400 screen gives ratios 1 and 1.25: Expand
            // takes 1, Shrink 1.25.
            return std::min(rx, ry);
        case ScaleMode::Shrink:
            return std::max(rx, ry);
        case ScaleMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps a 50/50 match symmetric between growing and shrinking.
            float m = Clamp01(matchWidthOrHeight);
            // Ratios 2 and 0.5 at m 0.5 give logs 1 and -1, which cancel to a scale of 1; a plain
            // average would give 1.25.
            return std::pow(2.0f, std::log2(rx) * (1 - m) + std::log2(ry) * m);
        }
    }
}

Vec2 Canvas::GetSize() const {
    float k = ScaleFactor();
    return {GetEngine().ScreenWidth() / k, GetEngine().ScreenHeight() / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    float k = ScaleFactor();
    return {canvas.x * k, GetEngine().ScreenHeight() - canvas.y * k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    float k = ScaleFactor();
    return {screen.x / k, (GetEngine().ScreenHeight() - screen.y) / k};
}

Vec2 Canvas::NodeToScreen(const Node& node) const {
    if (auto* rt = node.GetComponent<RectTransform>())
        return CanvasToScreen(rt->LocalToCanvas().Apply({0, 0}));
    // A node without a RectTransform has its position mapped through its parent's space; with no
    // parent, m stays the identity.
    Affine2 m;
    RectTransform::Rect r;
    if (node.GetParent()) RectTransform::ResolveSpace(*node.GetParent(), m, r, nullptr);
    return CanvasToScreen(m.Apply(node.localPosition.XY()));
}

void Canvas::Awake() {
    // Every scene with a user interface gets its event system.
    GetScene().GetSystem<EventSystem>();
}

void Canvas::Declare(Fields<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder, Within{-32768, 32767})
        .Field("referenceResolution", &Canvas::referenceResolution, Within{1, 1e5})
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Within{0, 1});
}

}  // namespace sluice
