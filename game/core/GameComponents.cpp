/*
 * Assembles the engine for a run, ties the progress accessors to its store, and gathers the run's
 * closing figures as ordered JSON.
 */
#include "core/GameComponents.h"

#include "core/Gamedata.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice {

std::unique_ptr<ComponentRegistry> MakeGameRegistry() {
    auto registry = std::make_unique<ComponentRegistry>();
    return registry;
}

std::unique_ptr<Engine> MakeGameEngine(EngineConfig config) {
    // Appended, so folders the caller listed keep their earlier place.
    config.assetDirs.push_back(SLUICE_ASSETS_DIR);
    auto engine = std::make_unique<Engine>(std::move(config), MakeGameRegistry());
    Gamedata::Bind(&engine->GetStore());
    // Gamedata keeps a plain pointer to the engine's store, so shutdown clears it before it can
    // dangle.
    engine->onShutdown.push_back([] { Gamedata::Bind(nullptr); });
    return engine;
}

nlohmann::ordered_json RunSummary(Engine& engine, int frames) {
    nlohmann::ordered_json out;
    out["scene"] = engine.GetActiveScene().GetBuildIndex();
    out["level"] = Gamedata::GetLevelIndex();
    out["frames"] = frames;
    out["game_seconds"] = engine.GetTime().time;
    return out;
}

}  // namespace sluice
