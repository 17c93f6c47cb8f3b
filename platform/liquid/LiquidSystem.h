#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "platform/engine/SceneSystem.h"
#include "platform/liquid/LiquidSolver.h"
#include "platform/liquid/LiquidSurface.h"
#include "platform/physics/CircleMover2D.h"

namespace sluice {

class LiquidParticle;
class LiquidSpawner;
class RenderList;
class Scene;

// The spawners of one scene: the particles of all of them flow together through one solver
// before each physics step (touches between particles are reported as contacts), and liquid of
// one colour is drawn as one surface whichever spawner its particles came from.
class LiquidSystem : public SceneSystem {
  public:
    explicit LiquidSystem(Scene& scene);

    void Add(LiquidSpawner& spawner);
    void Remove(LiquidSpawner& spawner);
    uint32_t NextSerial() { return serials++; }
    // Particles made so far by every spawner of the scene.
    int ParticleCount() const;
    // Draws every active particle of every spawner, once per frame and list.
    void Draw(RenderList& list);

    void FixedStep(float dt) override;
    int Order() const override { return -200; }  // before Box2D's step

  private:
    Scene& scene;
    std::vector<LiquidSpawner*> spawners;
    LiquidSolver solver;
    struct Group {
        Color color;
        int sortingOrder = 0;
        float z = 0;
        std::vector<LiquidSurface::Disc> discs;
        // The surface last built and what it was built from: liquid at rest (asleep, or held)
        // shows the same surface frame after frame.
        std::vector<LiquidSurface::Disc> builtDiscs;
        Color builtColor;
        float builtZ = 0;
        bool kept = false;  // builtVertices and builtIndices hold that surface
        std::vector<Vertex2D> builtVertices;
        std::vector<int> builtIndices;
    };
    std::map<std::tuple<int, int, int, int>, Group> groups;  // by colour to 8 bits a channel
    std::vector<LiquidSolver::Particle> stepParticles;
    std::vector<LiquidParticle*> stepOwners;
    std::vector<LiquidSolver::Touch> touches;
    std::vector<CircleMover2D::Circle> circles;
    uint32_t serials = 0;
    LiquidSurface surface;
    const RenderList* drawnList = nullptr;
    int drawnFrame = -1;
};

}  // namespace sluice
