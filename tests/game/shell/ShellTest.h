#pragma once

#include <map>
#include <string>

#include "GameTest.h"
#include "platform/ads/DesktopAdsSdk.h"
#include "platform/analytics/DesktopAnalyticsSdk.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {

// The game started on the loading scene, as the app starts.
inline GameStart StartOnLoading(PlatformSettings platform = TestPlatform()) {
    GameStart start;
    start.scene = 0;
    start.platform = platform;
    return start;
}

inline DesktopAdsSdk& Ads(GameTest& game) {
    return static_cast<DesktopAdsSdk&>(*game.engine.FindPlugin<AdsSdk>());
}
inline DesktopAnalyticsSdk& Analytics(GameTest& game) {
    return static_cast<DesktopAnalyticsSdk&>(*game.engine.FindPlugin<AnalyticsSdk>());
}

// A node of the active scene or of the survivors of scene loads, by name.
inline Node* FindAnywhere(GameTest& game, const std::string& name) {
    Node* found = nullptr;
    auto look = [&](Node& n) {
        if (!found && n.name == name && n.IsActiveInHierarchy()) found = &n;
    };
    game.GetScene().ForEachNode(look);
    game.engine.GetPersistentScene().ForEachNode(look);
    return found;
}

// Presses and releases the centre of a showing button, as a finger would; false if none shows.
inline bool PressButton(GameTest& game, const std::string& name) {
    Node* n = FindAnywhere(game, name);
    auto* rect = n ? n->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    game.sim.Tap(rect->GetScreenRect().Center());
    game.sim.Frames(1);
    return true;
}

// Index of the first log line containing text, or -1.
inline int LineOf(const LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace sluice::test

namespace sluice::test {

// The app started on its loading screen and run until the game scene is up, on a test level
// folder (empty: the shipped levels) at a level index with keys already in the store.
struct ThroughLoading {
    explicit ThroughLoading(const std::string& folder = "", int levelIndex = 0,
                            std::map<std::string, int> store = {},
                            PlatformSettings platform = TestPlatform())
        : game(Make(folder, levelIndex, std::move(store), platform)) {
        up = game.sim.AdvanceUntil([this] { return game.GetScene().GetBuildIndex() == 1; }, 10);
        game.sim.Frames(2);
    }
    static GameStart Make(const std::string& folder, int levelIndex,
                          std::map<std::string, int> store, PlatformSettings platform) {
        GameStart start = StartOnLoading(platform);
        if (!folder.empty()) start.assetDirs = {TestLevels(folder)};
        start.levelIndex = levelIndex;
        start.store = std::move(store);
        return start;
    }
    GameTest game;
    bool up = false;
};

// A press on open sand, clear of every control: it starts play.
inline void PressToPlay(GameTest& game) {
    game.sim.Tap({270, 760});
    game.sim.Frames(1);
}

}  // namespace sluice::test
