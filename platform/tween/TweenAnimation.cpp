/*
 * Plays a tween described by a component's fields on that component's own node. Playback calls go
 * through State, which builds an AnimationTween on first need, copies the timing fields into it
 * and adds it to the scene's TweenSystem. When the tween starts up it reads the animation type and
 * end values from the component and keeps them; its later writes use that captured copy. Component
 * and tween refer to each other, so the destructor clears a shared life flag and kills the tween.
 * The codec at the end reads and writes the animation type.
 */
#include "platform/tween/TweenAnimation.h"

#include <strings.h>

#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Fadeable.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace sluice {
namespace {

// Both reading and writing search this table by content, so its order does not matter, but a new
// type needs an entry to be written by name. The spelling here is the one that gets written.
constexpr struct {
    const char* name;
    TweenAnimation::Type type;
} kTypeNames[] = {
    {"move", TweenAnimation::Type::Move},     {"localMove", TweenAnimation::Type::LocalMove},
    {"rotate", TweenAnimation::Type::Rotate}, {"localRotate", TweenAnimation::Type::LocalRotate},
    {"scale", TweenAnimation::Type::Scale},   {"fade", TweenAnimation::Type::Fade},
};

// The way round that is shorter than half a turn, as a rotation set in an editor means.
float ShortestTurn(float fromDeg, float toDeg) {
    // From 350 to 10 the remainder is -340, which becomes 20, so the result is 370 and the turn
    // runs forward by 20 degrees. From 10 to 350 it is 340, then -20, giving -10. The result may
    // lie outside 0..360 on purpose, because interpolation needs the continuous angle.
    float d = std::fmod(toDeg - fromDeg, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return fromDeg + d;
}

// Drives one animation's node. Start and end are read when the first pass begins.
class AnimationTween : public TweenState {
  public:
    explicit AnimationTween(TweenAnimation& owner) : owner(owner) {}

  protected:
    void Startup() override {
        // Copied so that a later change of animationType cannot pair a different property with the
        // start and end captured here. It must be set before ReadVector and ReadRotation, which
        // choose by it.
        type = owner.animationType;
        Node& node = owner.GetNode();
        switch (type) {
            case TweenAnimation::Type::Move:
            case TweenAnimation::Type::LocalMove:
            case TweenAnimation::Type::Scale: {
                // The start comes first because a relative end builds on it: start 5 and to 3 end
                // at 8, while an absolute one ends at 3.
                start = owner.useFrom ? owner.from : ReadVector(node);
                end = owner.relative ? start + owner.to : owner.to;
                break;
            }
            case TweenAnimation::Type::Rotate:
            case TweenAnimation::Type::LocalRotate: {
                // A rotation is kept in two forms: Euler angles to interpolate between, and
                // quaternions to write at the end points.
                startRotation = owner.useFrom ? Quat::Euler(owner.from) : ReadRotation(node);
                start = owner.useFrom ? owner.from : startRotation.EulerAngles();
                // A relative turn skips ShortestTurn and so can go round more than once: 720 added
                // to 0 makes two full turns, whereas an absolute 720 from 0 leaves no turn at all.
                if (owner.relative) {
                    end = start + owner.to;
                } else {
                    end = {ShortestTurn(start.x, owner.to.x), ShortestTurn(start.y, owner.to.y),
                           ShortestTurn(start.z, owner.to.z)};
                }
                // The absolute case uses the angles as given, not the shifted ones in end, so the
                // final rotation is the one the content states.
                endRotation = Quat::Euler(owner.relative ? end : owner.to);
                break;
            }
            case TweenAnimation::Type::Fade: {
                std::vector<Fadeable*> targets = Fadeables();
                if (targets.empty())
                    Log::Error("TweenAnimation on '" + node.name + "' has nothing to fade");
                // The first Fadeable stands for all of them: its alpha becomes the common start,
                // so targets with differing alphas are brought together by the first write. With
                // no target 1 is assumed, and the later writes do nothing.
                float current = targets.empty() ? 1.0f : targets.front()->GetAlpha();
                startAlpha = owner.useFrom ? owner.fromAlpha : current;
                endAlpha = owner.relative ? startAlpha + owner.toAlpha : owner.toAlpha;
                break;
            }
        }
    }

    void ApplyProgress(float p) override {
        if (type == TweenAnimation::Type::Fade) {
            SetAlpha(startAlpha + (endAlpha - startAlpha) * p);
            return;
        }
        // p is not clamped, so with start 0 and end 10 a p of 1.1 gives 11, which is how
        // overshooting curves show.
        Vec3 v = start + (end - start) * p;
        if (type == TweenAnimation::Type::Rotate || type == TweenAnimation::Type::LocalRotate)
            WriteRotation(Quat::Euler(v));
        else
            WriteVector(v);
    }

    // Writes the captured ends directly, which avoids the rounding of the interpolation and, for
    // rotations, the detour through Euler angles.
    void ApplyEndPoint(bool atEnd) override {
        if (type == TweenAnimation::Type::Fade)
            SetAlpha(atEnd ? endAlpha : startAlpha);
        else if (type == TweenAnimation::Type::Rotate || type == TweenAnimation::Type::LocalRotate)
            WriteRotation(atEnd ? endRotation : startRotation);
        else
            WriteVector(atEnd ? end : start);
    }

  private:
    Vec3 ReadVector(const Node& node) const {
        switch (type) {
            case TweenAnimation::Type::Move:
                return node.GetPosition();
            case TweenAnimation::Type::Scale:
                return node.localScale;
            // Covers LocalMove; rotations and fades do not come through here. WriteVector must
            // make the same choice, or the tween would read one property and write another.
            default:
                return node.localPosition;
        }
    }
    void WriteVector(Vec3 v) {
        Node& node = owner.GetNode();
        switch (type) {
            case TweenAnimation::Type::Move:
                node.SetPosition(v);
                break;
            case TweenAnimation::Type::Scale:
                node.localScale = v;
                break;
            default:
                node.localPosition = v;
                break;
        }
    }
    Quat ReadRotation(const Node& node) const {
        return type == TweenAnimation::Type::Rotate ? node.GetRotation() : node.localRotation;
    }
    void WriteRotation(Quat q) {
        Node& node = owner.GetNode();
        if (type == TweenAnimation::Type::Rotate)
            node.SetRotation(q);
        else
            node.localRotation = q;
    }
    // Looked up afresh for each write rather than stored, so no pointer is kept to a component
    // that may be removed while the fade runs.
    std::vector<Fadeable*> Fadeables() const {
        Node& node = owner.GetNode();
        if (!owner.includeChildren) return node.GetComponents<Fadeable>();
        std::vector<Fadeable*> out;
        node.GetComponentsInChildren<Fadeable>(out, true);
        return out;
    }
    void SetAlpha(float alpha) {
        for (Fadeable* f : Fadeables()) f->SetAlpha(alpha);
    }

    // A plain reference, valid because the owner's destructor kills this tween.
    TweenAnimation& owner;
    TweenAnimation::Type type = TweenAnimation::Type::LocalMove;
    Vec3 start, end;
    Quat startRotation, endRotation;
    float startAlpha = 1, endAlpha = 1;
};

}  // namespace

TweenAnimation::TweenAnimation() : alive(std::make_shared<bool>(true)) {}

// The TweenSystem was given its own shared pointer to the state, so the state may outlast this
// object. Clearing the flag tells holders of it that the target is gone, and Kill ends the tween,
// whose callback and owner reference point here.
TweenAnimation::~TweenAnimation() {
    *alive = false;
    if (state) state->Kill();
}

void TweenAnimation::Declare(Fields<TweenAnimation>& f) {
    // These strings are the keys used in content, so renaming one cuts existing content off from
    // its field. The range of loops includes 0, which ApplySettings turns into 1.
    f.Field("animationType", &TweenAnimation::animationType)
        .Field("to", &TweenAnimation::to, Within{-1e5, 1e5})
        .Field("from", &TweenAnimation::from, Within{-1e5, 1e5})
        .Field("toAlpha", &TweenAnimation::toAlpha, Within{0, 1})
        .Field("fromAlpha", &TweenAnimation::fromAlpha, Within{0, 1})
        .Field("useFrom", &TweenAnimation::useFrom)
        .Field("relative", &TweenAnimation::relative)
        .Field("duration", &TweenAnimation::duration, Within{0, 3600})
        .Field("delay", &TweenAnimation::delay, Within{0, 3600})
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops, Within{-1, 100000})
        .Field("loopType", &TweenAnimation::loopType)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Field("includeChildren", &TweenAnimation::includeChildren)
        .Field("onComplete", &TweenAnimation::onComplete);
    f.Method("Play", &TweenAnimation::Play)
        .Method("PlayForward", &TweenAnimation::PlayForward)
        .Method("PlayBackwards", &TweenAnimation::PlayBackwards)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Method("Pause", &TweenAnimation::Pause);
}

// Gives the tween, creating it if needed, so callers need no null check. Outside a scene it is
// still created and can be configured, and it joins a TweenSystem at a later call once there is a
// scene.
TweenState& TweenAnimation::State() {
    if (!state) {
        state = std::make_shared<AnimationTween>(*this);
        // Keeps the tween after its last pass, so that Restart or PlayBackwards can still use it.
        state->autoKill = false;
        state->holdWhileInactive = true;
        state->target = &GetNode();
        state->targetAlive = alive;
        state->onComplete = [this] { onComplete.Invoke(); };
        ApplySettings();
    }
    // Joins the scene's runner on first use, and again if that runner went with its scene.
    if (!state->HasSystem() && GetNode().GetScene()) GetScene().GetSystem<TweenSystem>().Add(state);
    return *state;
}

// Needs state to exist. It runs on creation and on Restart, so changing one of these fields in
// between has no effect on the tween until the next Restart; SetDuration is the way round that for
// the duration.
void TweenAnimation::ApplySettings() {
    state->duration = duration;
    state->delay = delay;
    state->ease = ease;
    // 0 counts as a single pass, while -1 goes through unchanged and means forever.
    state->loops = loops == 0 ? 1 : loops;
    state->loopType = loopType;
    state->unscaledTime = ignoreTimeScale;
    state->relative = relative;
}

void TweenAnimation::Awake() {
    // A "from" animation shows its start value at once, not only when its delay is over.
    if (useFrom)
        State().Prime();
    else
        State();
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::Play() {
    State().Play();
}

void TweenAnimation::PlayForward() {
    State().PlayForward();
}

void TweenAnimation::PlayBackwards() {
    State().PlayBackwards();
}

// State comes first because ApplySettings writes into the tween it creates. The settings are
// copied before rewinding, so the new run begins with the current delay, duration and ease.
void TweenAnimation::Restart() {
    TweenState& s = State();
    ApplySettings();
    s.Restart();
}

void TweenAnimation::Rewind() {
    State().Rewind();
}

void TweenAnimation::Pause() {
    State().Pause();
}

void TweenAnimation::SetDuration(float seconds) {
    // The field is updated as well as the tween; otherwise the next Restart would copy the old
    // duration back.
    duration = seconds;
    State().SetDuration(seconds);
}

// Asks without creating the tween, so an animation that was never set up simply reports false.
bool TweenAnimation::IsPlaying() const {
    return state && state->IsPlaying();
}

bool TweenAnimation::IsComplete() const {
    return state && state->IsComplete();
}

namespace {
bool ReadTweenType(const Json& j, void* value, std::string& e) {
    auto& o = *static_cast<TweenAnimation::Type*>(value);
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const auto& entry : kTypeNames) {
            if (strcasecmp(name.c_str(), entry.name) == 0) {
                o = entry.type;
                return true;
            }
        }
        e = "unknown tween type '" + name +
            "' (move, localMove, rotate, localRotate, scale or fade)";
        return false;
    }
    int v = 0;
    if (!ReadInt(j, v, e)) return false;
    // Fade is the upper bound as the last enumerator, so a type added after it must take its place
    // here.
    if (v < 0 || v > static_cast<int>(TweenAnimation::Type::Fade)) {
        e = "tween type " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<TweenAnimation::Type>(v);
    return true;
}

void WriteTweenType(const void* value, Json& j) {
    const auto& o = *static_cast<const TweenAnimation::Type*>(value);
    // The number is a fallback: it stays only if no table entry matches, and ReadTweenType accepts
    // integers as well as names.
    j = static_cast<int>(o);
    for (const auto& entry : kTypeNames)
        if (entry.type == o) j = entry.name;
}
}  // namespace

const ValueType& ValueTypeOf<TweenAnimation::Type>::Get() {
    // Built before t, which is constructed from it; both are made once, on the first call.
    static const NamedCodec codec{ReadTweenType, WriteTweenType};
    static const ValueType t = NamedValueType<TweenAnimation::Type>(codec);
    return t;
}

}  // namespace sluice
