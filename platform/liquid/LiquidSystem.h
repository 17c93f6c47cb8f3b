#pragma once

#include <vector>

#include "engine/SceneSystem.h"
#include "liquid/LiquidSurface.h"

namespace sluice {

class LiquidSpawner;
class RenderList;
class Scene;

// The spawners of one scene, so that liquid of one colour is drawn as one surface whichever
// spawner its particles came from.
class LiquidSystem : public SceneSystem {
  public:
    explicit LiquidSystem(Scene& scene);

    void Add(LiquidSpawner& spawner);
    void Remove(LiquidSpawner& spawner);
    // Particles made so far by every spawner of the scene.
    int ParticleCount() const;
    // Draws every active particle of every spawner, once per frame and list.
    void Draw(RenderList& list);

  private:
    Scene& scene;
    std::vector<LiquidSpawner*> spawners;
    LiquidSurface surface;
    const RenderList* drawnList = nullptr;
    int drawnFrame = -1;
};

}  // namespace sluice
