#pragma once

#include <nlohmann/json.hpp>

namespace sluice {

class Engine;

// The fields the headless run prints at its end: scene, level, frames, game_seconds, and what the
// game scene knows of the run. The world hash, last, walks every body and sand outline: a check
// made every frame leaves it out.
nlohmann::ordered_json RunSummary(Engine& engine, int frames, bool withWorldHash = true);

}  // namespace sluice
