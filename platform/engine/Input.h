#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger as the game reads it this frame. Positions are screen pixels, origin top-left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Touches, the primary pointer and the back key. Whatever feeds it (the window's SDL events, a
// script, a test) queues raw events; each frame applies them, at most one press or release per
// finger per frame, so a quick tap still shows its press and its release on separate frames.
class Input {
  public:
    enum class EventKind { Down, Move, Up, Cancel, Back };
    // Optional: told of every event as it is queued, before any frame applies it (a recorder of
    // play listens here). Empty by default.
    std::function<void(EventKind kind, Vec2 screen, int fingerId)> onQueued;

    // Feeding.
    void QueueDown(Vec2 screen, int fingerId = 0);
    void QueueMove(Vec2 screen, int fingerId = 0);
    void QueueUp(int fingerId = 0);
    void QueueCancel(int fingerId = 0);
    void QueueBack();
    // The mouse wheel over a screen point: notches, positive away from the player (up).
    void QueueScroll(Vec2 screen, float notches);
    // Applies queued events for the frame about to run.
    void BeginFrame();

    // Reading. Touch 0 is the first finger still down (or just lifted).
    int TouchCount() const { return static_cast<int>(touches.size()); }
    Touch GetTouch(int index) const { return touches[index]; }
    // The primary pointer mirrors the first finger (the left mouse button on a desktop).
    bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame; }
    bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld; }
    Vec2 MousePosition() const { return pointer; }
    int PrimaryFingerId() const { return primaryFinger; }
    bool BackPressed() const { return backThisFrame; }
    // A window over the game (an SDK's video) took this frame's back key; the game won't see it.
    void ConsumeBack() { backThisFrame = false; }
    // The wheel's notches this frame (0: none) and where the pointer was.
    float ScrollDelta() const { return scrollThisFrame; }
    Vec2 ScrollPosition() const { return scrollAt; }
    bool HasPendingEvents() const { return !queue.empty(); }

  private:
    using Kind = EventKind;
    struct RawEvent {
        Kind kind;
        Vec2 position;
        int fingerId;
    };
    void Queue(RawEvent e);
    std::deque<RawEvent> queue;
    std::vector<Touch> touches;
    Vec2 pointer;
    int primaryFinger = -1;
    bool pointerHeld = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool backThisFrame = false;
    float scrollPending = 0, scrollThisFrame = 0;
    Vec2 scrollAt;
};

}  // namespace sluice
