/*
 * Gathers the state of a run into a JSON object that keeps its keys in the order they are added.
 * The fields common to all scenes come first; scene 0 adds just its panel and returns, without a
 * hash. A scene that lacks a Manager or a TruckManager skips the game's fields, and otherwise the
 * result, water, stars, panel and fail cause follow.
 */
#include "app/RunSummary.h"

#include "game/core/FailCause.h"
#include "game/core/Gamedata.h"
#include "game/core/Manager.h"
#include "game/core/WorldHash.h"
#include "game/map/UIManager.h"
#include "game/mechanisms/StarManager.h"
#include "game/shell/InternetCheck.h"
#include "game/truck/TruckManager.h"
#include "platform/ads/DesktopAdsSdk.h"
#include "platform/engine/Engine.h"

namespace sluice {

nlohmann::ordered_json RunSummary(Engine& engine, int frames, bool withWorldHash) {
    nlohmann::ordered_json out;
    out["scene"] = engine.GetActiveScene().GetBuildIndex();
    out["level"] = Gamedata::GetLevelIndex();
    out["frames"] = frames;
    out["game_seconds"] = engine.GetTime().time;

    Scene& scene = engine.GetActiveScene();
    // An ads form or video covers whatever the scene shows.
    const auto* ads = dynamic_cast<const DesktopAdsSdk*>(engine.FindPlugin<AdsSdk>());
    // Without an ads plugin, or with one of another type, ads is null and the name stays empty,
    // which below means that nothing covers the scene.
    std::string adsScreen = ads ? ads->ScreenShowing() : "";
    if (scene.GetBuildIndex() == 0) {
        auto* check = scene.FindObjectOfType<InternetCheck>();
        bool offline =
            check && check->NoInternetPopup && check->NoInternetPopup->IsActiveInHierarchy();
        out["panel"] = !adsScreen.empty() ? adsScreen : offline ? "no_internet" : "loading";
        return out;
    }
    Manager* manager = scene.FindObjectOfType<Manager>();
    TruckManager* truck = scene.FindObjectOfType<TruckManager>();
    // Last, so the fields before it read as they always did.
    auto hashed = [&] {
        if (withWorldHash) out["world_hash"] = WorldHash::Hex(WorldHash::Of(scene));
        return out;
    };
    if (!manager || !truck) return hashed();
    auto shown = [](Node* n) { return n && n->IsActiveInHierarchy(); };
    bool failed = shown(manager->restartLevelPanel);
    // The win is tested first, so a completed level reads "won" even if the restart panel is
    // shown.
    out["result"] = !truck->isLevelNotCompleted ? "won" : failed ? "failed" : "running";
    out["rating"] = truck->newLevelStarRating;
    out["collected"] = truck->collectedWPCount;
    out["required"] = truck->thisRequiredWPCount;
    // Stars water has reached and stars filled, whatever the truck has earned of them yet.
    int touched = 0, filled = 0;
    for (StarManager* star : scene.FindObjectsOfType<StarManager>()) {
        // Adds 0 or 1, so a star counts once however much water it holds.
        touched += star->currentAmount > 0;
        filled += star->isCompleted;
    }
    out["stars_touched"] = touched;
    out["stars_filled"] = filled;
    UIManager* ui = scene.FindObjectOfType<UIManager>();
    const char* panel = "none";
    // The first match names the panel, so the order is a ranking: the map shown over the completed
    // panel reads "map".
    if (ui && ui->IsLevelMapShown())
        panel = "map";
    else if (ui && ui->IsSettingsShown())
        panel = "settings";
    else if (shown(truck->levelCompletedPanel))
        panel = "completed";
    else if (failed)
        panel = "failed";
    else if (shown(truck->preLevelCompletePanel))
        panel = "pre-complete";
    else if (shown(manager->inLevelPanel))
        panel = "in-level";
    else if (shown(manager->homePanel))
        panel = "home";
    out["panel"] = panel;
    const char* cause = failed ? FailCauseName(manager->failCause) : nullptr;
    // The key is there in any case; it is null when the level hasn't failed or the cause has no
    // name.
    out["fail_cause"] = cause ? nlohmann::ordered_json(cause) : nlohmann::ordered_json();
    // An ads screen replaces the scene's panel. The key was added above, so it keeps its place
    // before fail_cause.
    out["panel"] = adsScreen.empty() ? panel : adsScreen.c_str();
    return hashed();
}

}  // namespace sluice
