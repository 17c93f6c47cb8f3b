/*
 * Collects raw pointer, back and scroll input as it arrives and turns it into a per-frame picture
 * of touches and one primary pointer. The queueing calls only store events or add up scroll;
 * BeginFrame then applies them, so the touch phases and the this-frame flags hold still until its
 * next call. It must run once per frame, before the state is read. Events that would hide a press
 * or a lift stay queued for a later frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace sluice {

void Input::Queue(RawEvent e) {
    queue.push_back(e);
    if (onQueued) onQueued(e.kind, e.position, e.fingerId);
}

void Input::QueueDown(Vec2 screen, int fingerId) {
    Queue({Kind::Down, screen, fingerId});
}
void Input::QueueMove(Vec2 screen, int fingerId) {
    Queue({Kind::Move, screen, fingerId});
}
void Input::QueueUp(int fingerId) {
    // No position is needed: BeginFrame leaves a lifted finger where it was last seen.
    Queue({Kind::Up, {}, fingerId});
}
void Input::QueueCancel(int fingerId) {
    Queue({Kind::Cancel, {}, fingerId});
}
void Input::QueueBack() {
    Queue({Kind::Back, {}, 0});
}

void Input::QueueScroll(Vec2 screen, float notches) {
    // Scroll bypasses the queue: notches add up until the next BeginFrame, while only the latest
    // position is kept.
    scrollPending += notches;
    scrollAt = screen;
}

void Input::BeginFrame() {
    scrollThisFrame = scrollPending;
    scrollPending = 0;
    pressedThisFrame = false;
    releasedThisFrame = false;
    backThisFrame = false;

    // Fingers lifted last frame are gone; the rest stand still until an event says otherwise.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Taken after the erase, and the loop below only appends to touches, so before[i] and
    // touches[i] stay the same finger.
    std::vector<Vec2> before;
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        before.push_back(t.position);
    }

    auto find = [this](int finger) {
        return std::find_if(touches.begin(), touches.end(),
                            [finger](const Touch& t) { return t.fingerId == finger; });
    };
    std::vector<int> changed;  // fingers pressed or lifted this frame: their next event waits
    std::deque<RawEvent> later;
    // Down, Move, Up of one finger queued together spread over frames: the first shows Began, the
    // second applies the move and shows Ended, the third drops the touch.
    while (!queue.empty()) {
        RawEvent e = queue.front();
        queue.pop_front();
        // Back carries finger 0, so without the exception a press of finger 0 would delay it.
        if (std::find(changed.begin(), changed.end(), e.fingerId) != changed.end() &&
            e.kind != Kind::Back) {
            later.push_back(e);
            continue;
        }
        auto it = find(e.fingerId);
        switch (e.kind) {
            case Kind::Back:
                backThisFrame = true;
                break;
            case Kind::Down:
                if (it != touches.end()) {
                    // A second press of a finger that is down: read as a move.
                    it->position = e.position;
                    break;
                }
                touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                changed.push_back(e.fingerId);
                break;
            case Kind::Move:
                if (it == touches.end()) break;  // a move with no finger down means nothing
                it->position = e.position;
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                break;
            case Kind::Up:
            case Kind::Cancel:
                if (it == touches.end()) break;
                if (it->phase == TouchPhase::Began) {
                    later.push_back(e);  // the press shows on its own frame first
                    changed.push_back(e.fingerId);
                    break;
                }
                it->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.push_back(e.fingerId);
                break;
        }
    }
    // Held-back events keep their order and come before anything queued afterwards.
    queue = std::move(later);

    for (size_t i = 0; i < before.size() && i < touches.size(); ++i) {
        touches[i].deltaPosition = touches[i].position - before[i];
        // A finger that moved and returned within the frame counts as still.
        if (touches[i].phase == TouchPhase::Moved && touches[i].deltaPosition == Vec2{})
            touches[i].phase = TouchPhase::Stationary;
    }

    // The primary pointer follows the first finger down.
    if (primaryFinger < 0 && !touches.empty()) primaryFinger = touches.front().fingerId;
    auto primary = find(primaryFinger);
    if (primary != touches.end()) {
        pointer = primary->position;
        if (primary->phase == TouchPhase::Began) {
            pressedThisFrame = true;
            pointerHeld = true;
        } else if (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled) {
            releasedThisFrame = true;
            pointerHeld = false;
            // The lifted touch stays listed this frame, so another finger can become primary at
            // the next BeginFrame at the earliest.
            primaryFinger = -1;
        }
    } else {
        primaryFinger = -1;
        pointerHeld = false;
    }
}

}  // namespace sluice
