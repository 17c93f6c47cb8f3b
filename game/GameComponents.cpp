/*
 * Assembles the game's engine: a registry of component types, the folder its assets are read from,
 * and the stored progress, notices and translator tied to the engine's store and resources.
 * MakeGameEngine drives the rest: it adds GameAssetsDir to the caller's folders, hands both the
 * folders and MakeGameRegistry's result to a new Engine, and only then sets up what needs that
 * engine. Gamedata is bound to the engine's store for the engine's lifetime, so the binding is
 * made first and undone by a shutdown callback.
 */
#include "game/GameComponents.h"

#include <filesystem>
#include <system_error>

#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/MatchWidth.h"
#include "game/core/DummyScrpt.h"
#include "game/core/Gamedata.h"
#include "game/core/LanguageSetting.h"
#include "game/core/LevelBounds.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/core/ObjectPooling.h"
#include "game/core/SavingNotice.h"
#include "game/core/StoredProgress.h"
#include "game/dig/AwakeClipper.h"
#include "game/dig/RuntimeCircleClipper.h"
#include "game/dig/SandVisualiser.h"
#include "game/editor/LevelEditor.h"
#include "game/map/ButtonClickHandler.h"
#include "game/map/FirstsCard.h"
#include "game/map/HomeCaptions.h"
#include "game/map/LanguageButton.h"
#include "game/map/MapFooter.h"
#include "game/map/MyLevelsBand.h"
#include "game/map/ScrollRect_LevelStarData.h"
#include "game/map/ScrollRect_ThemeData.h"
#include "game/map/ThemeController.h"
#include "game/map/UIManager.h"
#include "game/mechanisms/DeleteParticles.h"
#include "game/mechanisms/HotSpikes.h"
#include "game/mechanisms/LavaColorPicker.h"
#include "game/mechanisms/LavaEvents.h"
#include "game/mechanisms/LavaSurface.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/mechanisms/SpilledWaterRemover.h"
#include "game/mechanisms/StarManager.h"
#include "game/mechanisms/WaterDrainer.h"
#include "game/mechanisms/WaterMergeController.h"
#include "game/shell/AdsBootstrap.h"
#include "game/shell/AdsConsentController.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/InternetCheck.h"
#include "game/shell/InterstitialAdReferences.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/PluginManager.h"
#include "game/shell/PrivacyOptionsButton.h"
#include "game/shell/RAMCheck.h"
#include "game/shell/RewardedAdController.h"
#include "game/shell/RewardedAdReferences.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/i18n/Translator.h"
#include "platform/liquid/LiquidComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/store/KeyValueStore.h"
#include "platform/terrain/TerrainComponents.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/UiComponents.h"

#ifndef SLUICE_ASSETS_DIR
// Both asset paths can be set by the build. This default is relative, so it is looked up from the
// working directory.
#define SLUICE_ASSETS_DIR "assets"
#endif
#ifndef SLUICE_ASSETS_FROM_BIN
// Taken from the folder that holds the executable, not from the working directory. An absolute
// path given here would replace that folder, since joining paths with / drops the left side when
// the right one is absolute.
#define SLUICE_ASSETS_FROM_BIN "../share/sluice/assets"
#endif

namespace sluice {

namespace fs = std::filesystem;

namespace {
// Liquid hazards and sinks, and the holes a level starts with.
void RegisterHazardComponents(ComponentRegistry& registry) {
    // The string is the name that scenes and levels use for the type, so changing it cuts off the
    // data that uses the old name, even if the C++ class stays the same.
    registry.Register<LavaEvents>("LavaEvents");
    registry.Register<LavaColorPicker>("LavaColorPicker");
    registry.Register<LavaSurface>("LavaSurface");
    registry.Register<HotSpikes>("HotSpikes");
    registry.Register<DeleteParticles>("DeleteParticles");
    registry.Register<SpilledWaterRemover>("SpilledWaterRemover");
    registry.Register<WaterDrainer>("WaterDrainer");
    registry.Register<WaterMergeController>("WaterMergeController");
    registry.Register<AwakeClipper>("AwakeClipper");
    registry.Register<SandVisualiser>("SandVisualiser");
}
}  // namespace

// Fills a fresh registry and gives it to the caller. A new component that scenes or levels are to
// name has to be registered here or in one of the helpers called from here, under the name the
// data uses.
std::unique_ptr<ComponentRegistry> MakeGameRegistry() {
    auto registry = std::make_unique<ComponentRegistry>();
    // The platform's groups come from helpers of their own, so their single types are not listed
    // here.
    RegisterPhysicsComponents(*registry);
    RegisterTerrainComponents(*registry);
    RegisterLiquidComponents(*registry);
    RegisterTweenComponents(*registry);
    RegisterRenderComponents(*registry);
    RegisterUiComponents(*registry);
    RegisterAudioComponents(*registry);

    // LevelFile and the mechanisms further down also register themselves through their own
    // functions, so a type missing from this list may still be in the registry.
    LevelFile::Register(*registry);
    registry->Register<Manager>("Manager");
    registry->Register<LevelManager>("LevelManager");
    registry->Register<LevelBounds>("LevelBounds");
    registry->Register<ObjectPooling>("ObjectPooling");
    registry->Register<DummyScrpt>("DummyScrpt");
    registry->Register<TruckManager>("TruckManager");
    registry->Register<StarManager>("StarManager");
    RegisterMechanismComponents(*registry);
    registry->Register<RuntimeCircleClipper>("RuntimeCircleClipper");
    registry->Register<CameraFollow>("CameraFollow");
    registry->Register<MatchWidth>("MatchWidth");
    registry->Register<LevelEditor>("LevelEditor");
    registry->Register<SoundManager>("SoundManager");
    registry->Register<UIManager>("UIManager");
    registry->Register<ButtonClickHandler>("ButtonClickHandler");
    registry->Register<ScrollRect_LevelStarData>("ScrollRect_LevelStarData");
    registry->Register<ScrollRect_ThemeData>("ScrollRect_ThemeData");
    registry->Register<MapFooter>("MapFooter");
    registry->Register<MyLevelsBand>("MyLevelsBand");
    registry->Register<LanguageButton>("LanguageButton");
    registry->Register<FirstsCard>("FirstsCard");
    registry->Register<HomeCaptions>("HomeCaptions");
    registry->Register<ThemeController>("ThemeController");
    RegisterHazardComponents(*registry);

    // These types belong to the shell around the levels: loading, connection and memory checks,
    // ads, consent and analytics. Registering them only makes the names known; the services behind
    // them are chosen by the caller.
    registry->Register<LoadingManager>("LoadingManager");
    registry->Register<InternetCheck>("InternetCheck");
    registry->Register<PluginManager>("PluginManager");
    registry->Register<AdsConsentController>("AdsConsentController");
    registry->Register<AdsBootstrap>("AdsBootstrap");
    registry->Register<RewardedAdController>("RewardedAdController");
    registry->Register<RewardedAdReferences>("RewardedAdReferences");
    registry->Register<InterstitialAdReferences>("InterstitialAdReferences");
    registry->Register<AnalyticsManager>("AnalyticsManager");
    registry->Register<RAMCheck>("RAMCheck");
    registry->Register<PrivacyOptionsButton>("PrivacyOptionsButton");
    return registry;
}

std::string GameAssetsDir() {
    // An installed game (PREFIX/bin/sluice) reads PREFIX/share/sluice/assets wherever PREFIX was
    // put; one run from its build tree reads the source tree's.
    std::error_code ec;
    // Asks Linux for the real path of the running program. Where the link can't be read, ec is set
    // instead of an exception being thrown, and the function falls through to the build's own
    // folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/sluice this joins to /opt/game/bin/../share/sluice/assets and is
        // tidied to /opt/game/share/sluice/assets. The tidying works on the text alone and does
        // not touch the disk.
        fs::path installed = (exe.parent_path() / SLUICE_ASSETS_FROM_BIN).lexically_normal();
        // Looks for the Scenes folder inside, so an assets folder without scenes does not count as
        // an installed game. An error while looking counts as not found.
        if (fs::is_directory(installed / "Scenes", ec)) return installed.string();
    }
    return SLUICE_ASSETS_DIR;
}

std::unique_ptr<Engine> MakeGameEngine(EngineConfig config, const std::string& language) {
    // Has to come before the engine is made, because config is moved into it on the next line.
    config.assetDirs.push_back(GameAssetsDir());
    auto engine = std::make_unique<Engine>(std::move(config), MakeGameRegistry());
    // Gamedata is reached statically and holds a pointer into this engine, so it is bound before
    // the progress is mended and the notice is shown.
    Gamedata::Bind(&engine->GetStore());
    StoredProgress::Mend(engine->GetStore());
    SavingNotice::ShowIfNeeded(*engine);
    // The level on screen is this window's own; the file's ratings and unlocks are read anew.
    engine->GetStore().KeepOnTakeOver(Gamedata::LevelKey);
    // Captures the bare pointer because the unique_ptr is handed to the caller. The engine keeps
    // its address when ownership moves, and the callback is stored in the engine itself, so the
    // pointer is good for as long as the callback exists. The new contents are mended first, then
    // the notice is brought up to date with them.
    engine->onStoreTakenOver.push_back([e = engine.get()] {
        StoredProgress::Mend(e->GetStore());
        SavingNotice::Refresh(*e);
    });
    // The translator reads the engine's full list of asset folders, the caller's included. It is
    // in place before the language is applied, since that step chooses the language it works in.
    engine->SetPlugin(std::make_unique<Translator>(engine->GetResources().AssetDirs()));
    LanguageSetting::Apply(*engine, language);
    // Clears the static pointer when the engine shuts down, so that Gamedata is not left pointing
    // at a store that is gone.
    engine->onShutdown.push_back([] { Gamedata::Bind(nullptr); });
    return engine;
}

}  // namespace sluice
