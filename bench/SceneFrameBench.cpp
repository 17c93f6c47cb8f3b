// A frame of the whole game scene: the game's engine with every component, on a two-screen
// level where 600 to 4000 particles pour down a shaft through the sand while a finger drags
// across it, one capsule cut every frame, the camera follower's step and the frame's draw list
// (the liquid's surface, the sand's meshes, sprites and the interface) built. Beside it, in a
// benchmark of its own, the physics as the game had it before its particles left Box2D: Box2D
// steps the same circles (kept apart by their group) at the same settings from the same
// warmed-up state, with the liquid solver before each step. Rasterising the frame with SDL's
// software renderer is timed apart: a phone draws on its GPU.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "BareLiquid.h"
#include "BenchResults.h"
#include "BenchRun.h"
#include "CpuClock.h"
#include "app/DesktopServices.h"
#include "game/core/Gamedata.h"
#include "game/mechanisms/Bomb.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SurfacePresenter.h"

#ifndef SLUICE_SCENE_BENCH_LEVELS
#define SLUICE_SCENE_BENCH_LEVELS "tests/assets/Levels"
#endif
// The same level with a bomb that water sets off, its twenty bricks, and a wheel in the pour.
#ifndef SLUICE_MECHANISM_BENCH_LEVELS
#define SLUICE_MECHANISM_BENCH_LEVELS "tests/assets/Levels/pour-600-mechanisms"
#endif

namespace sluice::bench {
namespace {

using Clock = CpuClock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 60;
constexpr int kLevelIndex = 6;  // Level (7): the camera starts at 16
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// The finger sweeps the sand of the first view in rows a unit apart, 0.15 a frame: every frame
// is past the digger's move distance, so every frame cuts a capsule into fresh sand.
constexpr float kFingerStep = 0.15f;
constexpr float kRowLeft = -4.5f, kRowRight = 4.5f, kFirstRow = 18.0f, kRowPitch = 1.0f;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

Vec2 FingerAt(int frame) {
    float along = frame * kFingerStep;
    float width = kRowRight - kRowLeft;
    int row = static_cast<int>(along / width);
    float x = std::fmod(along, width);
    if (row % 2 == 1) x = width - x;
    return {kRowLeft + x, kFirstRow - row * kRowPitch};
}

// The pour level with the given number of particles.
std::string PourLevels(int particles) {
    return std::string(SLUICE_SCENE_BENCH_LEVELS) + "/pour-" + std::to_string(particles);
}

class SceneFrame {
  public:
    explicit SceneFrame(bool started, const std::string& levels = PourLevels(600)) {
        EngineConfig config;
        config.assetDirs = {levels};
        config.screenWidth = kScreenWidth;
        config.screenHeight = kScreenHeight;
        engine = MakeDesktopGame(config);
        Gamedata::SetLevelIndex(kLevelIndex);
        if (started) Gamedata::SetIsGameStarted(true);
        engine->LoadScene(1);
        camera = Camera::Main(engine->GetActiveScene());
    }

    void Frame() { engine->Frame(kFrame); }
    void Collect() {
        list.Clear();
        Renderer::Collect(*engine, list);
    }
    // The finger's next point through the camera of the moment; the first one presses.
    void Drag() {
        Vec2 world = FingerAt(fingerFrame++);
        Vec2 screen = camera->WorldToScreenPoint({world.x, world.y, 0}).XY();
        if (fingerFrame == 1)
            engine->GetInput().QueueDown(screen);
        else
            engine->GetInput().QueueMove(screen);
    }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    RenderList list;
    int fingerFrame = 0;
};

void WarmUp(SceneFrame& scene) {
    for (int i = 0; i < kWarmFrames; ++i) {
        scene.Drag();
        scene.Frame();
        scene.Collect();
    }
}

// The measured frame: the finger's move, the engine's frame (input, physics, every component,
// the cut), and the draw list.
void BM_SceneFrameDrag(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    SceneFrame scene(false, PourLevels(n));
    WarmUp(scene);
    std::string name = "scene" + std::to_string(n) + "_drag";
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.Drag();
        scene.Frame();
        scene.Collect();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add(name, ms);
    }
    state.SetLabel(std::to_string(scene.list.Items().size()) + " draw items");
}

// The physics of old alone on the scene's bodies as they were after the same warm-up (and a
// second of its own): Box2D moving the particles with the game's filters and settings, and the
// liquid solver.
void BM_ScenePhysics(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::unique_ptr<BareLiquid> bare;
    PhysicsWorld2D::Settings s;
    {
        SceneFrame scene(false, PourLevels(n));
        WarmUp(scene);
        PhysicsWorld2D& physics = scene.engine->GetActiveScene().GetSystem<PhysicsWorld2D>();
        bare = std::make_unique<BareLiquid>(physics.Native());
        s = physics.GetSettings();
    }
    auto step = [&] { bare->Step(kFrame, s.subSteps, s.velocityIterations, s.positionIterations); };
    for (int i = 0; i < kWarmFrames; ++i) step();
    std::string name = "physics" + std::to_string(n);
    for (auto _ : state) {
        auto t0 = Clock::now();
        step();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add(name, ms);
    }
    state.SetLabel(std::to_string(bare->Particles()) + " particles, " +
                   std::to_string(bare->World().GetContactCount()) + " contacts");
}

// The dragging frame again with the mechanisms: the bomb goes off a couple of seconds into the
// measured frames and its bricks fly out, while the wheel turns under the shaft.
void BM_SceneFrameMechanisms(benchmark::State& state) {
    SceneFrame scene(false, SLUICE_MECHANISM_BENCH_LEVELS);
    Bomb* bomb = scene.engine->GetActiveScene().FindObjectOfType<Bomb>(true);
    int frame = 0, exploded = -1;
    for (int i = 0; i < kWarmFrames; ++i) {
        scene.Drag();
        scene.Frame();
        scene.Collect();
    }
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.Drag();
        scene.Frame();
        scene.Collect();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add("mechanisms600_drag", ms);
        if (exploded < 0 && bomb && !bomb->GetNode().IsActiveSelf()) exploded = frame;
        ++frame;
    }
    state.SetLabel(std::to_string(scene.list.Items().size()) + " draw items, the bomb went off " +
                   (exploded >= 0 ? "at frame " + std::to_string(exploded) : std::string("never")));
}

// No finger: the camera eases down after the water (a finger on the screen holds it still).
void BM_SceneFrameFollow(benchmark::State& state) {
    SceneFrame scene(true);
    for (int i = 0; i < kWarmFrames; ++i) {
        scene.Frame();
        scene.Collect();
    }
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.Frame();
        scene.Collect();
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add("scene600_follow", ms);
    }
}

// Rasterising one of the dragging frames' lists into a 540 x 960 surface in software.
void BM_SceneRasterise(benchmark::State& state) {
    SceneFrame scene(false);
    SurfacePresenter surface(kScreenWidth, kScreenHeight);
    if (!surface.IsOpen() || !surface.GetRenderer()) {
        state.SkipWithError("no software surface");
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) {
        scene.Drag();
        scene.Frame();
    }
    for (auto _ : state) {
        scene.Drag();
        scene.Frame();
        scene.Collect();
        auto t0 = Clock::now();
        surface.GetRenderer()->DrawList(scene.list, scene.camera, kScreenWidth, kScreenHeight);
        double ms = Ms(t0);
        state.SetIterationTime(ms / 1000.0);
        BenchResults::Get().Add("scene600_raster", ms);
    }
}

}  // namespace

void RegisterSceneBenchmarks(const BenchRun& run) {
    using benchmark::RegisterBenchmark;
    auto ms = benchmark::kMillisecond;
    for (auto [name, fn] : {std::pair{"BM_SceneFrameDrag", &BM_SceneFrameDrag},
                            std::pair{"BM_ScenePhysics", &BM_ScenePhysics}})
        RegisterBenchmark(name, fn)
            ->Arg(600)
            ->Arg(1000)
            ->Arg(2000)
            ->Arg(4000)
            ->Iterations(run.frames)
            ->UseManualTime()
            ->Unit(ms);
    RegisterBenchmark("BM_SceneFrameMechanisms", BM_SceneFrameMechanisms)
        ->Iterations(run.frames)
        ->UseManualTime()
        ->Unit(ms);
    RegisterBenchmark("BM_SceneFrameFollow", BM_SceneFrameFollow)
        ->Iterations(run.frames)
        ->UseManualTime()
        ->Unit(ms);
    RegisterBenchmark("BM_SceneRasterise", BM_SceneRasterise)
        ->Iterations(run.renders)
        ->UseManualTime()
        ->Unit(ms);
}

}  // namespace sluice::bench
