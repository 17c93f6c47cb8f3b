#pragma once

#include "platform/engine/Math.h"

namespace sluice {

// One pointer (finger) as a widget sees it. Positions are screen pixels, origin top-left.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the last frame
};

// What a widget answers to. The event system gives a press to the nearest handler above the
// touched graphic that takes presses, and a drag to the nearest that takes drags; when a drag
// goes to another handler (a scroll view under a button), the press is let go without a click.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // Sliders follow the finger at once; scroll views wait until it has moved a little.
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // A release over the handler that was pressed.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace sluice
