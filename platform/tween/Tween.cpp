/*
 * Starts tweens from code and stops or counts them per node or scene. The public overloads funnel
 * into one template, Start, which wraps getter, setter and end value in a ValueTween, sets it
 * playing and hands it to the scene's TweenSystem. Tweens started for a component go through
 * StartFor first, which finds the node and its scene; those started for a scene carry no target.
 * The ValueTween captures its start value in Startup, and its other overrides then write through
 * the setter, so Startup has to come first.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <memory>

#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenLink.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace sluice {
namespace {

// These overloads let ValueTween use one spelling for its four value types. For numbers and
// vectors p is not limited to 0..1, so an overshooting curve carries on past b: from 0 to 10, p =
// 1.1 gives 11.
float Interpolate(float a, float b, float p) {
    return a + (b - a) * p;
}
Vec2 Interpolate(Vec2 a, Vec2 b, float p) {
    return a + (b - a) * p;
}
Vec3 Interpolate(Vec3 a, Vec3 b, float p) {
    return a + (b - a) * p;
}
Color Interpolate(Color a, Color b, float p) {
    return Color::Lerp(a, b, p);
}

float Add(float a, float b) {
    return a + b;
}
Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Holds the typed part of a tween: where the value comes from, where it goes and its two ends.
// Whatever the callbacks capture must stay valid for as long as the tween can run.
template <class T>
class ValueTween : public TweenState {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter(std::move(getter)), setter(std::move(setter)), end(endValue) {}

  protected:
    // The start is read first because a relative end is added to it. The sum replaces end, so
    // running this again would add the start a second time: start 2 and end 3 make 5, then 7 if
    // the getter still gives 2.
    void Startup() override {
        if (getter) start = getter();
        if (relative) end = Add(start, end);
    }
    void ApplyProgress(float p) override {
        if (setter) setter(Interpolate(start, end, p));
    }
    // Writes the stored value itself, since a + (b - a) * 1 can differ from b by rounding.
    void ApplyEndPoint(bool atEnd) override {
        if (setter) setter(atEnd ? end : start);
    }

  private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;
};

// A null target means the tween is tied to no node and has no life flag to watch. With a target,
// the pointer lets KillAll match the tween by node, and the flag from TweenLink tells whether that
// node's side is still there.
template <class T>
TweenHandle Start(Scene& scene, Node* target, std::function<T()> getter,
                  std::function<void(T)> setter, T endValue, float duration) {
    SLUICE_ASSERT(getter && setter, "a value tween reads and writes its value");
    // A duration of 0 is allowed; NaN, infinity and negative values are not.
    SLUICE_ASSERT(std::isfinite(duration) && duration >= 0, "a tween lasts a finite time");
    auto state = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue);
    state->duration = duration;
    if (target) {
        state->target = target;
        state->targetAlive = TweenLink::For(*target);
    }
    state->Play();
    // The handle has to be made before the next line, which moves state away and leaves it empty.
    TweenHandle handle{state};
    scene.GetSystem<TweenSystem>().Add(std::move(state));
    return handle;
}

// Without a scene there is no TweenSystem to run the tween, so this logs an error and returns a
// default handle; neither callback is called.
template <class T>
TweenHandle StartFor(Component& owner, std::function<T()> getter, std::function<void(T)> setter,
                     T endValue, float duration) {
    Node& node = owner.GetNode();
    Scene* scene = node.GetScene();
    if (!scene) {
        Log::Error("Tween on '" + node.name + "' not started: its object is in no scene");
        return {};
    }
    return Start<T>(*scene, &node, std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace

TweenHandle Tween::To(Component& owner, std::function<float()> getter,
                      std::function<void(float)> setter, float endValue, float duration) {
    return StartFor<float>(owner, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Component& owner, std::function<Vec2()> getter,
                      std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
    return StartFor<Vec2>(owner, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Component& owner, std::function<Vec3()> getter,
                      std::function<void(Vec3)> setter, Vec3 endValue, float duration) {
    return StartFor<Vec3>(owner, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Component& owner, std::function<Color()> getter,
                      std::function<void(Color)> setter, Color endValue, float duration) {
    return StartFor<Color>(owner, std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tween::To(Scene& scene, std::function<float()> getter,
                      std::function<void(float)> setter, float endValue, float duration) {
    return Start<float>(scene, nullptr, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Scene& scene, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      Vec2 endValue, float duration) {
    return Start<Vec2>(scene, nullptr, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Scene& scene, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      Vec3 endValue, float duration) {
    return Start<Vec3>(scene, nullptr, std::move(getter), std::move(setter), endValue, duration);
}
TweenHandle Tween::To(Scene& scene, std::function<Color()> getter,
                      std::function<void(Color)> setter, Color endValue, float duration) {
    return Start<Color>(scene, nullptr, std::move(getter), std::move(setter), endValue, duration);
}

// Calls Start directly because there is no component to go through, and passes the node as target
// so that KillAll on it covers this tween too.
TweenHandle Tween::MoveLocalX(Node& node, float endX, float duration) {
    SLUICE_ASSERT(std::isfinite(endX), "a node moves to a finite place");
    Scene* scene = node.GetScene();
    if (!scene) {
        Log::Error("Tween on '" + node.name + "' not started: its object is in no scene");
        return {};
    }
    // The node outlives these calls: the tween stops before the node is freed.
    Node* n = &node;
    return Start<float>(
        *scene, n, [n] { return n->localPosition.x; }, [n](float x) { n->localPosition.x = x; },
        endX, duration);
}

void Tween::Kill(TweenHandle& handle, bool complete) {
    handle.Kill(complete);
}

// A node outside a scene, or a scene where FindSystem gives null, has nothing to stop, so the
// answer is 0 and not an error.
int Tween::KillAll(Node& node, bool complete) {
    Scene* scene = node.GetScene();
    if (!scene) return 0;
    auto* system = scene->FindSystem<TweenSystem>();
    return system ? system->KillTarget(node, complete) : 0;
}

// Asks with FindSystem and treats null as no tweens running.
int Tween::ActiveCount(Scene& scene) {
    auto* system = scene.FindSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

}  // namespace sluice
