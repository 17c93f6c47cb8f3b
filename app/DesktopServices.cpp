/*
 * Builds the game's engine and plugs in the desktop's device, ads and analytics.
 */
#include "app/DesktopServices.h"

#include "game/GameComponents.h"

namespace sluice {

std::unique_ptr<Engine> MakeDesktopGame(EngineConfig config, PlatformSettings platform) {
    std::string dataDir = config.dataDir;
    // File names already set are kept. Without a data folder both stay as given, so no path such
    // as "/ads-consent" arises.
    if (!dataDir.empty()) {
        if (platform.analytics.file.empty()) platform.analytics.file = dataDir + "/analytics.jsonl";
        if (platform.ads.consentFile.empty()) platform.ads.consentFile = dataDir + "/ads-consent";
    }
    // Made first, because both SDKs take a reference to it.
    auto engine = MakeGameEngine(std::move(config), platform.language);
    engine->SetPlugin(std::make_unique<Device>(platform.device));
    engine->SetPlugin<AdsSdk>(std::make_unique<DesktopAdsSdk>(*engine, platform.ads));
    engine->SetPlugin<AnalyticsSdk>(
        std::make_unique<DesktopAnalyticsSdk>(*engine, platform.analytics));
    return engine;
}

}  // namespace sluice
