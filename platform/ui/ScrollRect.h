#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/ui/PointerHandler.h"

namespace sluice {

class RectTransform;
class Scrollbar;

// A vertical scroll view: `content` (a child of the viewport, usually taller than it) moves up
// and down under the finger, with inertia and an elastic edge, on real time. The position is
// verticalNormalizedPosition, 0 with the content's bottom at the viewport's bottom and 1 with
// its top at the top. A verticalScrollbar follows the content and moves it when its value is
// set (by the finger, SetValue or a direct write). The mouse wheel over the view scrolls it too.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    friend constexpr bool IsEnumerator(MovementType m) {
        return m >= MovementType::Unrestricted && m <= MovementType::Clamped;
    }

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // default: this element
    Scrollbar* verticalScrollbar = nullptr;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 160;    // layout units a mouse-wheel notch moves the content
    Event onValueChanged;

    ~ScrollRect() override { *alive = false; }

    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // The vertical position that puts the point `below` layout units under the top of `child`
    // (somewhere inside the content) at the viewport's top, clamped to the scroll range: what
    // scrolling to a section means whatever the screen's height.
    float VerticalPositionShowing(const RectTransform& child, float below = 0) const;
    float GetVelocity() const { return velocity; }
    void StopMovement() { velocity = 0; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Declare(Fields<ScrollRect>& f);

  private:
    struct Bounds {
        float viewMin = 0, viewMax = 0, contentMin = 0, contentMax = 0;
    };
    bool GetBounds(Bounds& b) const;
    const RectTransform* View() const;
    // Moves the content by dy viewport units.
    void MoveContent(float dy);
    float OutOfBounds(const Bounds& b) const;  // the move that would bring it back in
    void SyncScrollbar();
    void HookScrollbar();

    bool dragging = false;
    float velocity = 0;  // viewport units a second
    float pointerStart = 0;
    float contentStart = 0;  // content's bottom in viewport units when the drag began
    float lastPosition = -1;
    float lastPushed = -1;
    bool pushing = false;
    Scrollbar* hooked = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace sluice
