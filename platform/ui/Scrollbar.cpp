/*
 * Keeps a 0..1 value in step with a handle whose anchors cover `size` of the track. Presses and
 * drags are turned into a track fraction by PointerAlongTrack and go through SetValue, which
 * redraws before it notifies. `notified` holds the last value reported or deliberately silenced,
 * and LateUpdate compares against it to find direct writes.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/engine/Fields.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

namespace {
bool Horizontal(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::LeftToRight || d == Scrollbar::Direction::RightToLeft;
}
bool Reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}
}  // namespace

void Scrollbar::SetValue(float v) {
    float next = Clamp01(v);
    bool changed = next != value;
    value = next;
    // Set before the event, so LateUpdate does not report the same change again.
    notified = value;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke();
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value = Clamp01(v);
    notified = value;
    UpdateVisuals();
}

float Scrollbar::PointerAlongTrack(Vec2 screen) const {
    const RectTransform* track = nullptr;
    if (handleRect && handleRect->GetNode().GetParent())
        track = handleRect->GetNode().GetParent()->GetComponent<RectTransform>();
    if (!track) track = GetNode().GetComponent<RectTransform>();
    if (!track) return 0;
    Vec2 local = track->ScreenToLocal(screen);
    RectTransform::Rect r = track->GetRect();
    float t = Horizontal(direction) ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                    : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    // Not clamped: a pointer beyond the track gives less than 0 or more than 1, and the callers
    // limit it.
    return Reversed(direction) ? 1 - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    float s = Clamp01(size);
    // The handle's near edge travels over 1 - s, the part of the track it does not cover.
    float start = value * (1 - s);
    float t = PointerAlongTrack(e.position);
    // On the handle: keep the grip; on the track: centre the handle under the finger.
    if (t < start || t > start + s) {
        // With size 0.2, a press at 0.7 puts the near edge at 0.6 and the value at 0.6 / 0.8 =
        // 0.75.
        start = Clamp(t - s * 0.5f, 0.0f, 1 - s);
        if (s < 1) SetValue(start / (1 - s));
    }
    grabOffset = t - start;
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!pressed || !IsInteractable()) return;
    float s = Clamp01(size);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (s >= 1) return;
    float start = PointerAlongTrack(e.position) - grabOffset;
    SetValue(start / (1 - s));
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    float s = Clamp01(size);
    float start = (Reversed(direction) ? 1 - value : value) * (1 - s);
    if (Horizontal(direction)) {
        handleRect->anchorMin = {start, 0};
        handleRect->anchorMax = {start + s, 1};
    } else {
        handleRect->anchorMin = {0, start};
        handleRect->anchorMax = {1, start + s};
    }
}

void Scrollbar::OnEnable() {
    // Takes the initial value as already known, so enabling raises no event for it.
    if (notified < 0) notified = value;
    UpdateVisuals();
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    value = Clamp01(value);
    if (value != notified) {
        notified = value;
        onValueChanged.Invoke();
    }
    UpdateVisuals();
}

void Scrollbar::Declare(Fields<Scrollbar>& f) {
    f.Inherit<Selectable>()
        .Field("value", &Scrollbar::value, Within{0, 1})
        .Field("size", &Scrollbar::size, Within{0, 1})
        .Field("direction", &Scrollbar::direction)
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace sluice
