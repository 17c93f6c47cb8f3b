#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/ui/Selectable.h"

namespace sluice {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along it. The fill and the
// handle are child elements whose anchors follow the value. onPointerDown and onPointerUp
// report the press and the release; onValueChanged every change made through SetValue or the
// finger (writing `value` directly changes it without an event).
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    friend constexpr bool IsEnumerator(Direction d) {
        return d >= Direction::LeftToRight && d <= Direction::TopToBottom;
    }

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Event onValueChanged;
    Event onPointerDown;
    Event onPointerUp;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float n);

    bool HandlesDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;
    static void Declare(Fields<Slider>& f);

  private:
    float Clamped(float v) const;
    void FollowPointer(Vec2 screen);
    void UpdateVisuals();
};

}  // namespace sluice
