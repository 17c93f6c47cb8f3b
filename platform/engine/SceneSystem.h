#pragma once

namespace sluice {

class Scene;

// A per-scene service that lives and dies with its scene (the 2D physics world, the draw lists).
// Systems are made on first use through Scene::GetSystem<T>().
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // One fixed physics step of dt seconds, after every component's FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After the step: deliver what was queued during it.
    virtual void AfterFixedStep() {}
    // Once per frame, after LateUpdate (for syncing, before drawing).
    virtual void LateFrame() {}
    // Lower runs first.
    virtual int Order() const { return 0; }
};

}  // namespace sluice
