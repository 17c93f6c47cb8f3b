#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AppOptions.h"
#include "core/GameComponents.h"
#include "core/Gamedata.h"
#include "engine/Log.h"
#include "engine/Simulation.h"
#include "store/KeyValueStore.h"

#ifndef SLUICE_VERSION
#define SLUICE_VERSION "0.0.0"
#endif

namespace {

constexpr float kHeadlessDefaultSeconds = 60;
// A paused game (time scale 0) stops game time; real time still ends the run.
constexpr float kRealTimeAllowance = 10;

int RunHeadless(sluice::Engine& engineRef, std::unique_ptr<sluice::Engine> owned,
                const sluice::AppOptions& options, sluice::InputScript* script) {
    sluice::Simulation sim(std::move(owned));
    if (script) sim.UseScript(std::move(*script));
    float seconds = options.seconds >= 0 ? options.seconds : kHeadlessDefaultSeconds;
    sluice::Engine& engine = engineRef;
    while (!engine.QuitRequested() && engine.GetTime().time + 1e-4f < seconds &&
           engine.GetTime().unscaledTime < seconds * kRealTimeAllowance + kRealTimeAllowance)
        sim.Frames(1);
    engine.Quit();
    std::cout << sluice::RunSummary(engine, sim.FrameCount()).dump() << std::endl;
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
    sluice::Engine& engineRef = *engine;

    int startScene = options.scene;
    if (options.level >= 1) {
        sluice::Gamedata::SetLevelIndex(options.level - 1);
        engine->GetStore().Commit();
        startScene = 1;
    }
    if (!engine->LoadScene(startScene)) return 1;

    if (!options.headless) {
        std::fprintf(stderr, "sluice: this build has no window yet; run with --headless\n");
        return 1;
    }
    return RunHeadless(engineRef, std::move(engine), options, hasScript ? &script : nullptr);
}
