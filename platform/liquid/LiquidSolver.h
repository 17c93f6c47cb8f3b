#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

// What makes circles behave as a liquid: a short-range pressure that keeps neighbours about a
// diameter apart and pushes the liquid level, and a viscosity that keeps a stream together.
// The particles never collide with each other as circles; CircleMover2D moves them under gravity
// and against every fixture of the world. Before each step the solver predicts where every
// particle would go, relaxes the predicted positions towards the rest density (position-based
// fluids, Macklin and Mueller 2013), smooths the velocities (XSPH) and turns the result into the
// velocity the mover then integrates. Neighbours are found on a grid, so a step costs in proportion
// to the particles.
class LiquidSolver {
  public:
    struct Settings {
        float reach = 3.6f;       // interaction range, in particle radii
        float spacing = 1.0f;     // rest distance of neighbours, in diameters
        float cohesion = 0.0f;    // how far below rest density the liquid pulls itself together
        float relaxation = 2.0f;  // softens the density constraint (PBF's epsilon)
        float viscosity = 0.5f;   // pull of each velocity towards its neighbours', a step
        float closest = 0.9f;     // nearer than this many diameters, two particles part
        float separation = 0.5f;  // share of that overlap undone in one pass
        float maxPush = 0.35f;    // largest correction of one pass, in particle radii
        int iterations = 3;       // relaxation passes a step
        float touch = 1.0f;       // a touch begins within this many sums of radii
        float untouch = 1.25f;    // and ends beyond this many
    };
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 gravity;  // its own, scale included
        float radius = 0.15f;
        bool held = false;     // moved by nothing here (kinematic)
        uint32_t id = 0;       // stable across steps, for touch tracking
        bool listens = false;  // touches with this particle are reported
    };
    struct Touch {
        int a, b;  // indices into the particles of the step
    };

    LiquidSolver() = default;
    explicit LiquidSolver(const Settings& s) : settings(s) {}

    // Replaces each free particle's velocity with the one that carries it to its relaxed
    // position in dt, minus the gravity the mover will add. Appends the pairs that started touching
    // since the last step where either particle listens.
    void Step(std::vector<Particle>& particles, float dt, std::vector<Touch>& begun);
    const Settings& GetSettings() const { return settings; }

  private:
    struct Pair {
        int a, b;
        bool heldA = false, heldB = false;  // copied from the particles once a step
    };
    struct Term {  // one pair's share of a relaxation pass
        Vec2 grad, apart;
    };
    void FindPairs(const std::vector<Particle>& particles, float reach);
    void FindPairsOnGrid(Vec2 lo, int width, int height, float reach);
    void FindPairsHashed(const std::vector<Particle>& particles, float reach);
    void Relax(float reach, float maxPush, float minDistance);

    Settings settings;
    std::vector<Vec2> predicted, push, sortedPos, sortedVel, sortedStart;
    struct TouchInfo {
        float radius;
        uint32_t id;
        bool listens;
    };
    std::vector<TouchInfo> sortedTouch;
    std::vector<char> sortedHeld;
    std::vector<float> density, gradSquares, lambda;
    std::vector<Vec2> gradSum;
    float restDensity = 1;
    std::vector<Pair> pairs;
    std::vector<Term> terms;
    std::vector<uint32_t> cellOf, cellStart, order, scratchFill;
    // Per particle id, the higher ids it touched in the last step (and in this one).
    struct TouchList {
        static constexpr int kCapacity = 8;
        uint32_t ids[kCapacity];
        int count = 0;
        bool Has(uint32_t id) const;
        void Add(uint32_t id);
    };
    std::vector<TouchList> touched, touching;
};

}  // namespace sluice
