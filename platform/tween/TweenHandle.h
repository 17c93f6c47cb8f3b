#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sluice {

class TweenState;

// A code tween as its starter sees it. Setters chain and may be called until the tween ends;
// every call on a tween that has ended, been killed or lost its scene does nothing.
//
//     Tween::MoveLocalX(*truck, 8, 1).SetEase(Ease::OutSine).OnComplete([this] { Drove(); });
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // true: real time, so the tween runs on while the time scale is 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    // loops: passes in all, -1 forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the value the tween starts from.
    TweenHandle& SetRelative(bool relative = true);
    // Called once, after the final value has been set.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Ties the tween's life to node: it stops when node is destroyed or switched off.
    TweenHandle& SetTarget(Node& node);

    void Pause();
    void Play();
    // complete: jump to the end value and fire the completion first.
    void Kill(bool complete = false);

    bool IsActive() const;  // neither ended nor killed
    bool IsPlaying() const;

  private:
    std::shared_ptr<TweenState> Lock() const { return state.lock(); }
    std::weak_ptr<TweenState> state;
};

}  // namespace sluice
