#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AppOptions.h"
#include "core/GameComponents.h"
#include "core/Gamedata.h"
#include "engine/Log.h"
#include "engine/Simulation.h"
#include "render/DesktopLoop.h"
#include "render/DesktopOptions.h"
#include "store/KeyValueStore.h"

#ifndef SLUICE_VERSION
#define SLUICE_VERSION "0.0.0"
#endif

namespace {

constexpr float kHeadlessDefaultSeconds = 60;
// A paused game (time scale 0) stops game time; real time still ends the run.
constexpr float kRealTimeAllowance = 10;

int RunHeadless(sluice::Engine& engine, sluice::DesktopLoop& loop,
                const sluice::AppOptions& options, sluice::InputScript* script) {
    float seconds = options.seconds >= 0 ? options.seconds : kHeadlessDefaultSeconds;
    int frames = 0;
    while (!engine.QuitRequested() && engine.GetTime().time + 1e-4f < seconds &&
           engine.GetTime().unscaledTime < seconds * kRealTimeAllowance + kRealTimeAllowance) {
        if (script) script->Feed(engine.GetInput(), engine.GetTime().unscaledTime);
        if (!loop.Step(sluice::Simulation::kFrameSeconds)) break;
        ++frames;
    }
    engine.Quit();
    std::cout << sluice::RunSummary(engine, frames).dump() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    sluice::AppOptions options;
    std::string error;
    if (!sluice::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "sluice: %s\n%s", error.c_str(), sluice::AppOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::cout << sluice::AppOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "sluice " << SLUICE_VERSION << "\n";
        return 0;
    }

    sluice::InputScript script;
    bool hasScript = !options.script.empty();
    if (hasScript && !script.LoadFile(options.script, error)) {
        std::fprintf(stderr, "sluice: %s\n", error.c_str());
        return 2;
    }

    sluice::EngineConfig config;
    config.dataDir =
        options.dataDir.empty() ? sluice::AppOptions::DefaultDataDir() : options.dataDir;
    config.assetDirs = options.assetDirs;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.headless = options.headless;
    auto engine = sluice::MakeGameEngine(config);

    sluice::DesktopOptions desktop;
    desktop.windowWidth = options.width;
    desktop.windowHeight = options.height;
    desktop.headless = options.headless;
    desktop.screenshotFile = options.screenshot;
    desktop.screenshotAt = options.screenshotAt < 0 ? 0 : options.screenshotAt;
    sluice::DesktopLoop loop(*engine, desktop);
    if (!loop.Open()) return 1;

    int startScene = options.scene;
    if (options.level >= 1) {
        sluice::Gamedata::SetLevelIndex(options.level - 1);
        engine->GetStore().Commit();
        startScene = 1;
    }
    if (!engine->LoadScene(startScene)) return 1;

    if (options.headless) return RunHeadless(*engine, loop, options, hasScript ? &script : nullptr);
    if (!hasScript && options.seconds < 0) return loop.Run();
    // A timed or scripted window run keeps its own loop to feed the script and stop on time.
    auto last = std::chrono::steady_clock::now();
    while (true) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (hasScript) script.Feed(engine->GetInput(), engine->GetTime().unscaledTime);
        if (!loop.Step(dt)) break;
        if (options.seconds >= 0 && engine->GetTime().time >= options.seconds) {
            engine->Quit();
            break;
        }
    }
    return 0;
}
