#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sluice {

class TweenSystem;

// One tween's clock: delay, passes, direction and the exact end points. What it drives is left
// to the subclass. Run by the scene's TweenSystem; reached from code through TweenHandle and
// from content through TweenAnimation.
class TweenState {
  public:
    virtual ~TweenState() = default;

    float duration = 1;  // seconds per pass
    float delay = 0;     // seconds before the first pass (again after Restart)
    Ease ease = kDefaultEase;
    int loops = 1;  // passes; -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;  // real seconds: runs on while the time scale is 0
    bool relative = false;      // the end value is added to the start value
    bool autoKill = true;       // leaves the system once complete (code tweens)
    std::function<void()> onComplete;

    // The object the tween moves; nullptr: none, it lives as long as its scene.
    Node* target = nullptr;
    std::shared_ptr<const bool> targetAlive;  // false once the target is gone
    bool holdWhileInactive = false;           // false: a switched-off target kills the tween

    // Advances by dt seconds of the tween's own clock; fires onComplete after the last value.
    void Advance(float dt);

    void Play();  // resumes in the current direction; nothing once it stands at that end
    void PlayForward();
    void PlayBackwards();  // runs back towards the start (no completion at the start)
    void Restart();        // rewinds to the start value and plays forward, delay included
    void Rewind();         // back to the start value, paused
    void Pause();
    void Complete();  // jumps to the end value and fires onComplete
    void Kill();
    // Reads the start value now, if not read yet, and sets it.
    void Prime();
    // Keeps the progress of the current pass as a fraction.
    void SetDuration(float seconds);

    // The target has been destroyed (its memory may be gone: don't touch it then).
    bool TargetGone() const;

    bool IsPlaying() const { return playing && !killed; }
    bool IsComplete() const { return complete; }
    bool IsKilled() const { return killed; }
    bool IsBackwards() const { return backwards; }
    bool HasSystem() const { return system != nullptr; }

  protected:
    // Reads the start value; called once, when the first pass begins.
    virtual void Startup() = 0;
    // Sets the value at eased progress p of start→end (p may overshoot 0..1).
    virtual void ApplyProgress(float p) = 0;
    // Sets exactly the start value (false) or the end value (true).
    virtual void ApplyEndPoint(bool end) = 0;

  private:
    friend class TweenSystem;
    void StepForward(float dt);
    void StepBackwards(float dt);
    void ApplyCurrent();
    void Finish();
    void Resume();
    bool AtStart() const { return loop == 0 && local <= 0; }

    TweenSystem* system = nullptr;  // cleared when the system goes
    bool fresh = false;             // started during this frame: first moves on the next one
    bool playing = false;
    bool started = false;  // the start value has been read
    bool complete = false;
    bool killed = false;
    bool backwards = false;
    bool delayDone = false;
    float delayElapsed = 0;
    int loop = 0;     // index of the current pass
    float local = 0;  // seconds into the current pass
};

}  // namespace sluice
