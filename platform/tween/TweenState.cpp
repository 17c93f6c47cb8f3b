/*
 * Keeps a tween's time as a pass index plus seconds into that pass, and turns the pair into a
 * value. Advance moves this clock either way, and ApplyCurrent picks an exact end point or an
 * eased value from it. Finish, reached from StepForward or Complete, sets the closing flags before
 * it runs the callback. Once killed is set nothing here clears it, and no method can start the
 * tween again.
 */
#include "platform/tween/TweenState.h"

#include "platform/tween/TweenSystem.h"

namespace sluice {

void TweenState::Advance(float dt) {
    if (!playing || killed) return;
    if (backwards)
        StepBackwards(dt);
    else
        StepForward(dt);
}

void TweenState::StepForward(float dt) {
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time left over from the delay goes into the first pass: with delay 0.5, 0.4 elapsed and
        // dt 0.2, the pass begins 0.1 seconds in.
        dt = delayElapsed - delay;
        delayDone = true;
    }
    if (!started) {
        started = true;
        Startup();
    }
    // Without a length the loop below would never end, as subtracting 0 leaves local unchanged.
    // Such a tween finishes at once, even with endless loops.
    if (duration <= 0) {
        if (loops > 0) loop = loops - 1;
        local = 0;
        Finish();
        return;
    }
    local += dt;
    // One long step may cross several passes: duration 1, loops 3 and local 2.5 on pass 0 become
    // local 0.5 on pass 2.
    while (local >= duration) {
        if (loops >= 0 && loop + 1 >= loops) {
            local = duration;
            Finish();
            return;
        }
        local -= duration;
        ++loop;
    }
    ApplyCurrent();
}

void TweenState::StepBackwards(float dt) {
    if (!started) {
        // Nothing has moved yet: already at the start.
        playing = false;
        return;
    }
    local -= dt;
    while (local < 0 && loop > 0) {
        local += duration;
        --loop;
    }
    if (local <= 0) {
        local = 0;
        ApplyEndPoint(false);
        playing = false;
        return;
    }
    ApplyCurrent();
}

void TweenState::ApplyCurrent() {
    float fraction = duration > 0 ? local / duration : 1.0f;
    // Odd passes run mirrored, so a Yoyo tween with two loops finishes at fraction 0, exactly on
    // its start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    if (fraction <= 0)
        ApplyEndPoint(false);
    else if (fraction >= 1)
        ApplyEndPoint(true);
    else
        ApplyProgress(EaseValue(ease, fraction));
}

void TweenState::Finish() {
    ApplyCurrent();
    complete = true;
    playing = false;
    if (autoKill) killed = true;
    // A copy: the callback may replace or restart this very tween.
    if (auto callback = onComplete) callback();
}

void TweenState::Resume() {
    if (killed || playing) return;
    playing = true;
    fresh = system && system->InFrame();
}

void TweenState::Play() {
    if (killed) return;
    if (backwards ? !started || AtStart() : complete) return;
    Resume();
}

void TweenState::PlayForward() {
    if (killed) return;
    backwards = false;
    if (!complete) Resume();
}

void TweenState::PlayBackwards() {
    if (killed) return;
    backwards = true;
    if (!started || AtStart()) {
        playing = false;
        return;
    }
    // With complete cleared, a finished tween can run back and later reach its end and fire again.
    complete = false;
    Resume();
}

void TweenState::Rewind() {
    if (killed) return;
    loop = 0;
    local = 0;
    if (started) ApplyEndPoint(false);
    delayElapsed = 0;
    delayDone = false;
    backwards = false;
    complete = false;
    playing = false;
}

void TweenState::Restart() {
    if (killed) return;
    Rewind();
    Resume();
}

void TweenState::Pause() {
    playing = false;
}

void TweenState::Complete() {
    if (killed || complete) return;
    if (!started) {
        started = true;
        Startup();
    }
    delayDone = true;
    backwards = false;
    if (loops > 0) loop = loops - 1;
    local = duration > 0 ? duration : 0;
    Finish();
}

void TweenState::Kill() {
    killed = true;
    playing = false;
}

void TweenState::Prime() {
    if (killed || started) return;
    started = true;
    Startup();
    ApplyEndPoint(false);
}

bool TweenState::TargetGone() const {
    if (!target) return false;
    // The flag comes before the walk up the parents, which reads the target's memory.
    if (targetAlive && !*targetAlive) return true;
    // Destroying a parent flags only the parent until the end of the frame frees both.
    for (const Node* n = target; n; n = n->GetParent())
        if (n->IsDestroyed()) return true;
    return false;
}

void TweenState::SetDuration(float seconds) {
    if (seconds < 0) seconds = 0;
    // For example, local 0.5 of duration 2 becomes 1 when the new duration is 4.
    if (duration > 0)
        local = local / duration * seconds;
    else
        local = complete ? seconds : 0;
    duration = seconds;
}

}  // namespace sluice
