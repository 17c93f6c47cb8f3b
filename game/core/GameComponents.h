#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/DesktopAdsSdk.h"
#include "platform/analytics/DesktopAnalyticsSdk.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace sluice {

// Every component type that the game's scenes and levels may name.
std::unique_ptr<ComponentRegistry> MakeGameRegistry();

// The game's own asset folder: PREFIX/share/sluice/assets for an installed game, the source
// tree's otherwise.
std::string GameAssetsDir();

// The device and the desktop SDK stand-ins a run is given. The files of the stand-ins default to
// the data folder ("analytics.jsonl", "ads-consent").
struct PlatformSettings {
    Device::Settings device;
    DesktopAdsSdk::Settings ads;
    DesktopAnalyticsSdk::Settings analytics;
    std::string language;  // a language code that goes before the stored and the system's
};

// An engine with the game's components, its asset folders after `config.assetDirs`, the
// progress store bound to Gamedata, the translator in the language chosen (LanguageSetting), and
// the device and SDK plug-ins.
std::unique_ptr<Engine> MakeGameEngine(EngineConfig config, PlatformSettings platform = {});

// The fields the headless run prints at its end: scene, level, frames, game_seconds, and what the
// game scene knows of the run. The world hash, last, walks every body and sand outline: a check
// made every frame leaves it out.
nlohmann::ordered_json RunSummary(Engine& engine, int frames, bool withWorldHash = true);

}  // namespace sluice
