/*
 * Forwards each call to a TweenState held by weak pointer, so a handle never keeps a tween alive.
 * Each method locks the pointer first and skips its work when the state has been freed; queries
 * then return false.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenLink.h"
#include "platform/tween/TweenState.h"

namespace sluice {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = Lock()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = Lock()) s->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (auto s = Lock()) s->unscaledTime = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto s = Lock()) {
        // A count of 0 is stored as 1. Negative counts pass through and never reach the last pass,
        // since StepForward tests for it only when loops >= 0.
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto s = Lock()) s->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto s = Lock()) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Node& node) {
    if (auto s = Lock()) {
        s->target = &node;
        s->targetAlive = TweenLink::For(node);
    }
    return *this;
}

void TweenHandle::Pause() {
    if (auto s = Lock()) s->Pause();
}

void TweenHandle::Play() {
    if (auto s = Lock()) s->Play();
}

void TweenHandle::Kill(bool complete) {
    if (auto s = Lock()) {
        // Completing writes the end value, so it is skipped for a lost target. It must come before
        // Kill, because Complete returns early on a killed tween.
        if (complete && !s->TargetGone()) s->Complete();
        s->Kill();
    }
}

bool TweenHandle::IsActive() const {
    auto s = Lock();
    return s && !s->IsKilled() && !s->IsComplete();
}

bool TweenHandle::IsPlaying() const {
    auto s = Lock();
    return s && s->IsPlaying();
}

}  // namespace sluice
