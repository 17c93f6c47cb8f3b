#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"

namespace sluice {

// Every component type that the game's scenes and levels may name.
std::unique_ptr<ComponentRegistry> MakeGameRegistry();

// The game's own asset folder: PREFIX/share/sluice/assets for an installed game, the source
// tree's otherwise.
std::string GameAssetsDir();

// An engine with the game's components, its asset folders after `config.assetDirs`, and the
// progress store bound to Gamedata.
std::unique_ptr<Engine> MakeGameEngine(EngineConfig config);

// The fields the headless run prints at its end: scene, level, frames, game_seconds, and what the
// game scene knows of the run.
nlohmann::ordered_json RunSummary(Engine& engine, int frames);

}  // namespace sluice
