#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace sluice {

// Every component type that the game's scenes and levels may name.
std::unique_ptr<ComponentRegistry> MakeGameRegistry();

// The game's own asset folder: PREFIX/share/sluice/assets for an installed game, the source
// tree's otherwise.
std::string GameAssetsDir();

// An engine with the game's components, its asset folders after `config.assetDirs`, the
// progress store bound to Gamedata and the translator in the language chosen (LanguageSetting;
// `language` goes before the stored and the system's). The services of the platform the game
// runs on (device, ads, analytics) are the caller's choice: app/ sets them.
std::unique_ptr<Engine> MakeGameEngine(EngineConfig config, const std::string& language = {});

}  // namespace sluice
