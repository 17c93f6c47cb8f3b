#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace sluice {

class TweenState;

// A tween set up in content on the node it animates ("TweenAnimation"). It is kept after it
// ends so it can be played again: Play resumes where it stands (a finished one stays finished),
// Restart rewinds it and plays from the beginning, PlayBackwards runs it back to the start.
// The start value is the node's own when the first pass begins, unless useFrom. While its node
// is switched off the animation stands still.
class TweenAnimation : public Component {
  public:
    // What is tweened: world or local position, world or local Euler rotation (degrees),
    // local scale, or the alpha of every Fadeable on the node (and below, with includeChildren).
    enum class Type { Move, LocalMove, Rotate, LocalRotate, Scale, Fade };

    Type animationType = Type::LocalMove;
    Vec3 to;                // end value for moves, rotations and scale
    Vec3 from;              // start value when useFrom
    float toAlpha = 0;      // end value for a fade
    float fromAlpha = 1;    // start value for a fade when useFrom
    bool useFrom = false;   // start from `from` / `fromAlpha` instead of where the node is
    bool relative = false;  // the end value is added to the start value
    float duration = 1;     // seconds per pass
    float delay = 0;        // seconds before the first pass, again on Restart
    Ease ease = kDefaultEase;
    int loops = 1;  // passes; -1 forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;          // plays on the first frame
    bool ignoreTimeScale = false;  // real time: runs while the time scale is 0
    bool includeChildren = false;  // a fade also fades the Fadeables below the node
    Event onComplete;              // fired each time the last pass ends (not when played back)

    TweenAnimation();
    ~TweenAnimation() override;

    void Play();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();  // back to the start value, paused
    void Pause();
    // Takes effect at once, keeping the progress of the current pass.
    void SetDuration(float seconds);
    bool IsPlaying() const;
    bool IsComplete() const;

    void Awake() override;
    void Start() override;

    static void Declare(Fields<TweenAnimation>& f);

  private:
    TweenState& State();
    void ApplySettings();

    std::shared_ptr<TweenState> state;
    std::shared_ptr<bool> alive;
};

// Content writes animationType by name: "move", "localMove", "rotate", "localRotate", "scale",
// "fade" (any case); the integer value is accepted too.
template <>
struct ValueTypeOf<TweenAnimation::Type> {
    static const ValueType& Get();
};

}  // namespace sluice
