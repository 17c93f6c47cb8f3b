#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/SceneSystem.h"
#include "platform/tween/TweenState.h"

namespace sluice {

class Scene;

// Runs the tweens of one scene once per frame, after LateUpdate and before drawing. Tweens end
// with their scene; a tween whose target is destroyed, or switched off, stops without firing.
// A tween started during a frame first moves on the next frame.
class TweenSystem : public SceneSystem {
  public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    void Add(std::shared_ptr<TweenState> tween);
    // Kills the code tweens aimed at target (content animations stay); complete: jump to the
    // end value and fire the completions first. Returns how many.
    int KillTarget(const Node& target, bool complete);
    void KillAll();
    int ActiveCount() const;
    bool InFrame() const;

    void LateFrame() override;
    int Order() const override;

  private:
    void Compact();

    Scene& scene;
    std::vector<std::shared_ptr<TweenState>> tweens;
    bool running = false;
};

}  // namespace sluice
