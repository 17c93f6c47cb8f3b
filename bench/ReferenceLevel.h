#pragma once

#include <memory>

#include "DigShape.h"
#include "platform/engine/Engine.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice::bench {

// The benchmarks' level: a well of sand 10 wide and 18 deep between two walls, a channel dug
// from its top to its bottom, and a pool of liquid above it that pours into the channel. A
// finger can keep digging along a fixed path, one capsule per frame.
class ReferenceLevel {
  public:
    struct Options {
        int particles = 600;
        // The game's defaults.
        float radius = LiquidSpawner().radius;
        float blockSize = SandTerrain().blockSize;
        PhysicsWorld2D::Settings physics;
    };
    static constexpr float kWellWidth = 10;
    static constexpr float kWellDepth = 18;

    explicit ReferenceLevel(const Options& options);
    ~ReferenceLevel();

    void Frame();  // one engine frame of 1/60 s (one physics step)
    // One capsule cut along the finger's path; returns the cut's duration in milliseconds.
    // bareClipperMs: before the cut, how long Clipper alone takes for the same ring's difference
    // with the same blocks' sand (copies of it, so the cut still finds the sand it had).
    double DigStep(double* bareClipperMs = nullptr);
    // One disc cut at the next point of the path, in milliseconds.
    double DiscStep();

    Engine& GetEngine() { return *engine; }
    PhysicsWorld2D& World();
    SandTerrain& Terrain() { return *terrain; }
    LiquidSpawner& Spawner() { return *spawner; }

  private:
    Vec2 FingerAt(int step) const;
    double BareDifference();

    std::unique_ptr<Engine> engine;
    SandTerrain* terrain = nullptr;
    LiquidSpawner* spawner = nullptr;
    DigShape shape;
    int fingerStep = 0;
    std::vector<ClipperLib::Paths> blockCopies;
};

}  // namespace sluice::bench
