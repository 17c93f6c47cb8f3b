// The reference level in the engine and in bare Box2D, the pyramid, cuts and the liquid surface.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BareBox2D.h"
#include "BenchResults.h"
#include "BenchRun.h"
#include "CpuClock.h"
#include "ReferenceLevel.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/liquid/LiquidSurface.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice::bench {
namespace {

using Clock = CpuClock;
// One second of pouring before measuring, then ten seconds of frames.
constexpr int kWarmFrames = 60;
constexpr int kPyramidRows = 40;  // 820 boxes
constexpr float kStep = 1.0f / 60.0f;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

ReferenceLevel::Options WithParticles(int n) {
    ReferenceLevel::Options o;
    o.particles = n;
    return o;
}

std::string Describe(const ReferenceLevel::Options& o) {
    char text[160];
    std::snprintf(text, sizeof text, "r=%.2f block=%.2f it=%d/%d sub=%d ccd=%d sleep=%d", o.radius,
                  o.blockSize, o.physics.velocityIterations, o.physics.positionIterations,
                  o.physics.subSteps, o.physics.continuous, o.physics.sleeping);
    return text;
}

// Digging frames: one capsule cut, then the frame.
void BM_LevelDig(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    ReferenceLevel::Options options = WithParticles(n);
    ReferenceLevel level(options);
    for (int i = 0; i < kWarmFrames; ++i) level.Frame();
    std::string name = "level" + std::to_string(n) + "_dig";
    for (auto _ : state) {
        auto t0 = Clock::now();
        level.DigStep();
        level.Frame();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add(name, ms);
    }
    state.SetLabel(Describe(options));
}

// Idle frames, each followed by a step of the same particles in bare Box2D (cloned from the
// same warmed-up state, the circles colliding with each other as plain Box2D circles do), so
// that both see the same machine load.
void BM_LevelIdle(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    ReferenceLevel::Options options = WithParticles(n);
    ReferenceLevel level(options);
    for (int i = 0; i < kWarmFrames; ++i) level.Frame();
    std::unique_ptr<b2World> world = BareBox2D::Clone(level.World().Native(), true);
    const auto& s = options.physics;
    float h = kStep / s.subSteps;
    // The liquid packs its particles a little closer than rigid circles sit: let them push
    // apart first.
    for (int i = 0; i < kWarmFrames; ++i)
        for (int k = 0; k < s.subSteps; ++k)
            world->Step(h, s.velocityIterations, s.positionIterations);
    std::string idle = "level" + std::to_string(n) + "_idle";
    std::string bare = "level" + std::to_string(n) + "_bare";
    for (auto _ : state) {
        auto t0 = Clock::now();
        level.Frame();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add(idle, ms);
        t0 = Clock::now();
        for (int k = 0; k < s.subSteps; ++k)
            world->Step(h, s.velocityIterations, s.positionIterations);
        BenchResults::Get().Add(bare, Ms(t0));
    }
    state.counters["bare_box2d_ms"] = BenchResults::Get().Median(bare);
    state.counters["overhead"] =
        BenchResults::Get().Median(idle) / BenchResults::Get().Median(bare);
    state.SetLabel(Describe(options));
}

// Box2D's classic pyramid with its testbed settings (8 velocity, 3 position iterations),
// sleeping off so every step solves every box.
void BM_Pyramid(benchmark::State& state) {
    std::unique_ptr<b2World> world = BareBox2D::Pyramid(kPyramidRows);
    world->SetAllowSleeping(false);
    for (auto _ : state) {
        auto t0 = Clock::now();
        world->Step(kStep, 8, 3);
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add("pyramid820", ms);
    }
    state.SetLabel(std::to_string(world->GetBodyCount() - 1) + " boxes");
}

// One cut with its block rebuilds, on the 600-particle level; the frames between are not timed.
// Before each capsule, Clipper alone subtracts the same ring from copies of the same blocks:
// the cut's floor, measured on the same input in the same run.
void Cuts(benchmark::State& state, bool capsule) {
    ReferenceLevel::Options options = WithParticles(600);
    ReferenceLevel level(options);
    for (int i = 0; i < kWarmFrames; ++i) level.Frame();
    const char* name = capsule ? "capsule_cut" : "disc_cut";
    for (auto _ : state) {
        double bare = 0;
        double ms = capsule ? level.DigStep(&bare) : level.DiscStep();
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add(name, ms);
        if (capsule) BenchResults::Get().Add("capsule_clipper", bare);
        level.Frame();
    }
    if (capsule)
        state.counters["bare_clipper_us"] = BenchResults::Get().Median("capsule_clipper") * 1000;
    state.SetLabel(Describe(options));
}

void BM_CapsuleCut(benchmark::State& state) {
    Cuts(state, true);
}
void BM_DiscCut(benchmark::State& state) {
    Cuts(state, false);
}

// The liquid's surface for 600 particles pouring into the channel.
void BM_Surface600(benchmark::State& state) {
    ReferenceLevel level(WithParticles(600));
    for (int i = 0; i < 3 * kWarmFrames; ++i) level.Frame();
    std::vector<LiquidSurface::Disc> discs;
    for (LiquidParticle* p : level.Spawner().Particles())
        discs.push_back({p->GetRigidbody()->GetPosition(), p->GetRadius()});
    LiquidSurface surface;
    RenderList::Item item;
    size_t triangles = 0;
    for (auto _ : state) {
        item.vertices.clear();
        item.indices.clear();
        auto t0 = Clock::now();
        surface.Build(discs, level.Spawner().GetFillColor(), 0, item);
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add("surface600", ms);
        triangles = item.indices.size() / 3;
    }
    state.SetLabel(std::to_string(triangles) + " triangles");
}

}  // namespace

void RegisterLevelBenchmarks(const BenchRun& run) {
    using benchmark::RegisterBenchmark;
    auto ms = benchmark::kMillisecond, us = benchmark::kMicrosecond;
    RegisterBenchmark("BM_LevelIdle", BM_LevelIdle)
        ->Arg(200)
        ->Arg(600)
        ->Arg(2000)
        ->Iterations(run.frames)
        ->UseManualTime()
        ->Unit(ms);
    RegisterBenchmark("BM_LevelDig", BM_LevelDig)
        ->Arg(200)
        ->Arg(600)
        ->Arg(2000)
        ->Iterations(run.frames)
        ->UseManualTime()
        ->Unit(ms);
    RegisterBenchmark("BM_Pyramid", BM_Pyramid)->Iterations(run.frames)->UseManualTime()->Unit(ms);
    RegisterBenchmark("BM_CapsuleCut", BM_CapsuleCut)
        ->Iterations(run.cuts)
        ->UseManualTime()
        ->Unit(us);
    RegisterBenchmark("BM_DiscCut", BM_DiscCut)->Iterations(run.cuts)->UseManualTime()->Unit(us);
    RegisterBenchmark("BM_Surface600", BM_Surface600)
        ->Iterations(run.surfaces)
        ->UseManualTime()
        ->Unit(us);
}

}  // namespace sluice::bench
