#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenHandle.h"

namespace sluice {

// Starts code tweens. A value tween reads its start value through the getter when its first
// pass begins (after any delay) and writes every frame through the setter; the last write is
// the end value exactly. Defaults: kDefaultEase, scaled time, one pass, no delay.
// A tween started for a component stops when that component's object is destroyed or switched
// off; one started for a scene lives as long as the scene.
class Tween {
  public:
    static TweenHandle To(Component& owner, std::function<float()> getter,
                          std::function<void(float)> setter, float endValue, float duration);
    static TweenHandle To(Component& owner, std::function<Vec2()> getter,
                          std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static TweenHandle To(Component& owner, std::function<Vec3()> getter,
                          std::function<void(Vec3)> setter, Vec3 endValue, float duration);
    static TweenHandle To(Component& owner, std::function<Color()> getter,
                          std::function<void(Color)> setter, Color endValue, float duration);

    static TweenHandle To(Scene& scene, std::function<float()> getter,
                          std::function<void(float)> setter, float endValue, float duration);
    static TweenHandle To(Scene& scene, std::function<Vec2()> getter,
                          std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static TweenHandle To(Scene& scene, std::function<Vec3()> getter,
                          std::function<void(Vec3)> setter, Vec3 endValue, float duration);
    static TweenHandle To(Scene& scene, std::function<Color()> getter,
                          std::function<void(Color)> setter, Color endValue, float duration);

    // Moves the node's local x (y and z untouched); stops if the node goes.
    static TweenHandle MoveLocalX(Node& node, float endX, float duration);

    // complete: jump to the end value and fire the completion first.
    static void Kill(TweenHandle& handle, bool complete = false);
    // Every code tween aimed at node (started for one of its components, or moving it);
    // content animations stay. Returns how many.
    static int KillAll(Node& node, bool complete = false);
    // How many tweens the scene runs (code tweens and content animations).
    static int ActiveCount(Scene& scene);
};

}  // namespace sluice
