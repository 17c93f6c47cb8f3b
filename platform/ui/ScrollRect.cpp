/*
 * Turns drags, wheel notches, inertia and scroll bar changes into vertical moves of the content's
 * anchoredPosition. GetBounds measures view and content in the view's own space, OutOfBounds tells
 * how far the content has to go back, and MoveContent applies a step; Bounds are stale after a
 * move and have to be measured again. The drag handlers place the content and build up a velocity,
 * which LateUpdate spends on the spring or the glide. SyncScrollbar runs last, so that the bar and
 * the listeners see the final position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace sluice {

namespace {

// Below this speed (viewport units a second) the content comes to rest.
constexpr float kRestSpeed = 1.0f;
// Rate at which a drag's velocity follows the newest speed: a 0.02 s frame takes over 0.2 of the
// difference, one of 0.1 s or longer takes it all.
constexpr float kDragVelocityBlend = 10.0f;

// How far an over-stretched edge actually moves: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never passes it. A pull of 100 in a view 550 high gives
    // (1 - 1/1.1) * 550 = 50.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped step towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Elasticity may be 0, and omega divides by this.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or crossed the target from above, or crossed it from below.
    // Landing there with no velocity keeps the spring from swinging through.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Converts a displacement, not a point: subtracting the image of the origin removes the
// translation.
Vec2 Linear(const Affine2& m, Vec2 v) {
    return m.Apply(v) - m.Apply({0, 0});
}

}  // namespace

const RectTransform* ScrollRect::View() const {
    return viewport ? viewport : GetNode().GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& b) const {
    const RectTransform* view = View();
    if (!view || !content) return false;
    // Content space to canvas space, then canvas space to view space.
    Affine2 toView = view->LocalToCanvas().Inverse() * content->LocalToCanvas();
    RectTransform::Rect cr = content->GetRect(), vr = view->GetRect();
    float lo = 1e30f, hi = -1e30f;
    // With a rotated or flipped content any corner can be the highest or lowest, so all four are
    // measured.
    for (Vec2 c : {Vec2{cr.x, cr.y}, Vec2{cr.x + cr.width, cr.y}, Vec2{cr.x, cr.y + cr.height},
                   Vec2{cr.x + cr.width, cr.y + cr.height}}) {
        float y = toView.Apply(c).y;
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    b = {vr.y, vr.y + vr.height, lo, hi};
    return true;
}

void ScrollRect::MoveContent(float dy) {
    const RectTransform* view = View();
    if (!view || !content || dy == 0) return;
    Affine2 parent;
    RectTransform::Rect unused;
    if (content->GetNode().GetParent())
        RectTransform::ResolveSpace(*content->GetNode().GetParent(), parent, unused, nullptr);
    // anchoredPosition is in the parent's units, so dy goes through the canvas. With a view scale
    // of 2 and a parent scale of 4, a dy of 10 is 20 on the canvas and 5 in the parent.
    Vec2 inCanvas = Linear(view->LocalToCanvas(), {0, dy});
    content->anchoredPosition += Linear(parent.Inverse(), inCanvas);
}

float ScrollRect::OutOfBounds(const Bounds& b) const {
    if (movementType == MovementType::Unrestricted) return 0;
    float contentH = b.contentMax - b.contentMin, viewH = b.viewMax - b.viewMin;
    // Content shorter than the view rests against the top.
    if (contentH <= viewH) return b.viewMax - b.contentMax;
    // Y grows upwards and a positive result means up. For a view of 0..100, content at -150..50
    // gives 50 and content at 20..300 gives -20.
    if (b.contentMax < b.viewMax) return b.viewMax - b.contentMax;
    if (b.contentMin > b.viewMin) return b.viewMin - b.contentMin;
    return 0;
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float hidden = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    if (hidden <= 0) return b.viewMin > b.contentMin ? 1.0f : 0.0f;
    // View 0..100 and content -150..150 hide 200, so this is 150 / 200 = 0.75. It is not clamped:
    // an over-pulled content gives values outside 0..1.
    return (b.viewMin - b.contentMin) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    float hidden = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    // The inverse of the getter: 0.75 with 200 hidden puts the content's bottom 150 under the
    // view's. Content that fits goes to the top whatever the value. Velocity is untouched, so
    // callers that want rest clear it themselves.
    float wanted = hidden > 0 ? b.viewMin - Clamp01(value) * hidden
                              : b.viewMax - (b.contentMax - b.contentMin);
    MoveContent(wanted - b.contentMin);
}

float ScrollRect::VerticalPositionShowing(const RectTransform& child, float below) const {
    Bounds b;
    if (!GetBounds(b)) return 1;
    Affine2 toView = View()->LocalToCanvas().Inverse() * child.LocalToCanvas();
    RectTransform::Rect r = child.GetRect();
    float top = std::max(toView.Apply({r.x, r.y + r.height}).y, toView.Apply({r.x, r.y}).y);
    float hidden = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    if (hidden <= 0) return 1;
    // The bracket is the distance from the content's top down to the wanted point. With 200 hidden
    // and a point 100 down, the position is 0.5.
    return Clamp01(1 - (b.contentMax - top + below) / hidden);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    const RectTransform* view = View();
    Bounds b;
    if (!view || !GetBounds(b)) return;
    dragging = true;
    // Touching a gliding content catches it.
    velocity = 0;
    pointerStart = view->ScreenToLocal(e.position).y;
    contentStart = b.contentMin;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const RectTransform* view = View();
    Bounds b;
    if (!dragging || !view || !GetBounds(b)) return;
    // Measured from where the drag began, not from the last event, so rounding and rubber-band
    // corrections do not add up over a long drag.
    float dy = contentStart + (view->ScreenToLocal(e.position).y - pointerStart) - b.contentMin;
    Bounds moved{b.viewMin, b.viewMax, b.contentMin + dy, b.contentMax + dy};
    float offset = OutOfBounds(moved);
    // The full offset brings the content back to its edge, then the rubber share is given back: 50
    // too far in a view 275 high leaves the edge 25 away.
    if (movementType == MovementType::Elastic && offset != 0)
        dy += offset - RubberDelta(offset, b.viewMax - b.viewMin);
    else if (movementType == MovementType::Clamped)
        dy += offset;
    MoveContent(dy);
    float dt = GetTime().unscaledDeltaTime;
    if (dt > 0) velocity += (dy / dt - velocity) * std::min(1.0f, dt * kDragVelocityBlend);
    // Drags arrive after LateUpdate: the scroll bar and listeners hear of them now.
    SyncScrollbar();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept on purpose: LateUpdate glides or springs on from it.
    dragging = false;
}

void ScrollRect::HookScrollbar() {
    // Called again from LateUpdate, so a bar assigned after Awake is hooked too.
    if (!verticalScrollbar || hooked == verticalScrollbar) return;
    hooked = verticalScrollbar;
    verticalScrollbar->onValueChanged.AddListener([this, alive = alive, bar = verticalScrollbar] {
        // The shared flag is tested first because the bar's event can outlive this object, whose
        // members must not be read then. pushing ignores the echo of our own SetValue, and the bar
        // comparison silences a bar that was replaced.
        if (!*alive || pushing || bar != verticalScrollbar) return;
        SetVerticalNormalizedPosition(bar->value);
        velocity = 0;
        lastPushed = bar->value;
    });
}

void ScrollRect::Awake() {
    HookScrollbar();
}

void ScrollRect::SyncScrollbar() {
    Scrollbar* bar = verticalScrollbar;
    if (bar) {
        // A value written straight into the bar since we last set it moves the content.
        if (lastPushed >= 0 && bar->value != lastPushed && !dragging) {
            // Not reached before the first push, when lastPushed is still -1, so the content's own
            // position wins at the start.
            SetVerticalNormalizedPosition(bar->value);
            velocity = 0;
        }
        Bounds b;
        if (GetBounds(b) && b.contentMax > b.contentMin)
            bar->size = Clamp01((b.viewMax - b.viewMin) / (b.contentMax - b.contentMin));
        pushing = true;
        // The size is set before this, since SetValue lays out the handle with it.
        bar->SetValue(Clamp01(GetVerticalNormalizedPosition()));
        pushing = false;
        lastPushed = bar->value;
    }
    float p = GetVerticalNormalizedPosition();
    if (p != lastPosition) {
        bool first = lastPosition < 0;
        lastPosition = p;
        if (!first) onValueChanged.Invoke();
    }
}

void ScrollRect::LateUpdate() {
    HookScrollbar();
    Bounds b;
    if (!GetBounds(b)) return;
    float dt = GetTime().unscaledDeltaTime;
    const Input& input = GetInput();
    const RectTransform* view = View();
    if (!dragging && input.ScrollDelta() != 0 && view &&
        view->ContainsScreenPoint(input.ScrollPosition())) {
        // Wheel up shows what lies above: the content moves down.
        velocity = 0;
        MoveContent(-input.ScrollDelta() * scrollSensitivity);
        Bounds moved;
        // The wheel stops at the edge even in Elastic mode, so it never starts a spring back.
        if (movementType != MovementType::Unrestricted && GetBounds(moved))
            MoveContent(OutOfBounds(moved));
        // The wheel moved the content, and the spring below must start from the new place.
        GetBounds(b);
    }
    if (!dragging && dt > 0) {
        float offset = OutOfBounds(b);
        if (movementType == MovementType::Elastic && offset != 0) {
            float now = b.contentMin;
            // The spring shares velocity with the glide, so content that runs over the edge
            // carries its speed into the spring.
            MoveContent(SmoothDamp(now, now + offset, velocity, elasticity, dt) - now);
        } else if (inertia && velocity != 0) {
            // The power makes the decay independent of the frame rate: two steps of 0.5 s at 0.135
            // keep 0.367 each, 0.135 together.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < kRestSpeed) velocity = 0;
            MoveContent(velocity * dt);
        } else {
            velocity = 0;
        }
        if (movementType == MovementType::Clamped && GetBounds(b)) {
            float back = OutOfBounds(b);
            if (back != 0) {
                MoveContent(back);
                velocity = 0;
            }
        }
    }
    SyncScrollbar();
}

void ScrollRect::OnDestroy() {
    *alive = false;
}

void ScrollRect::Declare(Fields<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity, Within{0, 100})
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate, Within{0, 1})
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity, Within{0, 1000})
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace sluice
