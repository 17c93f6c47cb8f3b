#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/ui/Selectable.h"

namespace sluice {

class RectTransform;

// A scroll position, value 0..1, shown by a handle that fills `size` of the track; for the
// default bottom-to-top direction 0 is the bottom and 1 the top. The handle can be dragged;
// a press on the track moves the handle there. onValueChanged reports changes made through
// SetValue, the finger, or a direct write of `value` (noticed at the end of the frame).
class Scrollbar : public Selectable {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    friend constexpr bool IsEnumerator(Direction d) {
        return d >= Direction::LeftToRight && d <= Direction::TopToBottom;
    }

    float value = 0;
    float size = 0.2f;  // 0..1 of the track
    Direction direction = Direction::BottomToTop;
    RectTransform* handleRect = nullptr;
    Event onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    bool HandlesDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;
    static void Declare(Fields<Scrollbar>& f);

  private:
    float PointerAlongTrack(Vec2 screen) const;
    void UpdateVisuals();
    float grabOffset = 0;
    float notified = -1;
};

}  // namespace sluice
