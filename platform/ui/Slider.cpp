/*
 * Maps a pointer position along a track to a value between minValue and maxValue, and the value
 * back to the anchors of fill and handle. Input runs through FollowPointer, SetNormalizedValue and
 * SetValue, where clamping, redraw and event happen in that order. Both directions of the mapping
 * use the 0..1 fraction, and Reversed flips it for the right-to-left and top-to-bottom layouts.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

namespace {
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::Clamped(float v) const {
    // minValue may be the larger one, for a slider that counts down; Clamp needs the bounds in
    // order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float next = Clamped(v);
    // Compares after clamping and rounding, so a drag within one whole-number step raises no
    // event.
    bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    // Works for a descending range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::FollowPointer(Vec2 screen) {
    // The handle moves within its parent's rectangle (or the fill's, or the slider's own).
    const RectTransform* area = nullptr;
    if (handleRect && handleRect->GetNode().GetParent())
        area = handleRect->GetNode().GetParent()->GetComponent<RectTransform>();
    if (!area && fillRect && fillRect->GetNode().GetParent())
        area = fillRect->GetNode().GetParent()->GetComponent<RectTransform>();
    if (!area) area = GetNode().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local = area->ScreenToLocal(screen);
    RectTransform::Rect r = area->GetRect();
    float t = Horizontal(direction) ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                    : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    SetNormalizedValue(Reversed(direction) ? 1 - Clamp01(t) : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Raised before the value moves, so listeners can still read the value from before the press.
    onPointerDown.Invoke();
    FollowPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    // The base class clears pressed, so it is saved first; a release without an accepted press
    // raises nothing.
    bool wasPressed = pressed;
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

void Slider::OnDrag(const PointerEventData& e) {
    if (pressed && IsInteractable()) FollowPointer(e.position);
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    // At n = 0.25 a reversed slider fills 0.75..1 with its handle at 0.75, a normal one fills
    // 0..0.25 with its handle at 0.25.
    float lo = Reversed(direction) ? 1 - n : 0, hi = Reversed(direction) ? 1 : n;
    float at = Reversed(direction) ? 1 - n : n;
    if (Horizontal(direction)) {
        if (fillRect) fillRect->anchorMin = {lo, 0}, fillRect->anchorMax = {hi, 1};
        // Both anchors coincide along the track, so the anchors place the handle but do not
        // stretch it that way.
        if (handleRect) handleRect->anchorMin = {at, 0}, handleRect->anchorMax = {at, 1};
    } else {
        if (fillRect) fillRect->anchorMin = {0, lo}, fillRect->anchorMax = {1, hi};
        if (handleRect) handleRect->anchorMin = {0, at}, handleRect->anchorMax = {1, at};
    }
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // `value` may have been written directly.
    value = Clamped(value);
    // Redrawn even when the value is unchanged, since the range or the direction may have been
    // written too.
    UpdateVisuals();
}

void Slider::Declare(Fields<Slider>& f) {
    f.Inherit<Selectable>()
        .Field("value", &Slider::value, Within{-1e6, 1e6})
        .Field("minValue", &Slider::minValue, Within{-1e6, 1e6})
        .Field("maxValue", &Slider::maxValue, Within{-1e6, 1e6})
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("onPointerDown", &Slider::onPointerDown)
        .Field("onPointerUp", &Slider::onPointerUp);
}

}  // namespace sluice
