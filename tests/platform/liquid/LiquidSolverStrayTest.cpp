// Particles thrown to nonsense places (NaN, infinities, far beyond any level) by a broken body
// or a wild force: the step still runs, the sound particles still keep apart, and no cell index
// is made from a value an int can't hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/liquid/LiquidSolver.h"

namespace sluice::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<LiquidSolver::Particle> TwoOverlapping() {
    std::vector<LiquidSolver::Particle> particles(2);
    particles[0].position = {0, 0};
    particles[1].position = {0.05f, 0};
    for (uint32_t i = 0; i < particles.size(); ++i) particles[i].id = i + 1;
    return particles;
}

TEST(LiquidSolverStray, AStrayParticleLeavesTheOthersToRelax) {
    for (Vec2 stray : {Vec2{kNaN, 0}, Vec2{0, -kInf}, Vec2{kInf, kInf}, Vec2{3e38f, -3e38f},
                       Vec2{-1e12f, 1e12f}}) {
        auto particles = TwoOverlapping();
        LiquidSolver::Particle odd;
        odd.position = stray;
        odd.id = 9;
        particles.push_back(odd);
        LiquidSolver solver;
        std::vector<LiquidSolver::Touch> begun;
        solver.Step(particles, 1 / 60.0f, begun);
        // Pushed apart along x: the overlapping pair still found each other.
        EXPECT_LT(particles[0].velocity.x, 0) << stray.x << ", " << stray.y;
        EXPECT_GT(particles[1].velocity.x, 0) << stray.x << ", " << stray.y;
    }
}

}  // namespace
}  // namespace sluice::test
