#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GameTest.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {

// The game started on a test level folder, at a level index, with keys already in the store.
inline GameStart StartOn(const std::string& folder, int levelIndex = 0,
                         std::map<std::string, int> store = {}) {
    GameStart start;
    start.assetDirs = {TestLevels(folder)};
    start.levelIndex = levelIndex;
    start.store = std::move(store);
    return start;
}

// Runs `call` inside the next frame, where a control's click or a delayed call would run it (a
// scene load asked for there happens at the end of that frame).
inline void CallInFrame(GameTest& game, std::function<void()> call) {
    auto pending = std::make_shared<std::function<void()>>(std::move(call));
    game.engine.afterFrame.push_back([pending] {
        if (!*pending) return;
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    });
    game.sim.Frames(1);
}

// The centre of a user-interface element on the screen.
inline Vec2 CenterOnScreen(GameTest& game, const std::string& name) {
    Node* n = game.Find(name);
    auto* rect = n ? n->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect().Center() : Vec2{-1, -1};
}

// Leaves a marker in the active scene; it is gone once the scene has been loaded again.
class ReloadMarker {
  public:
    explicit ReloadMarker(GameTest& game) : game(game) { game.GetScene().CreateNode(kName); }
    bool Reloaded() { return game.Find(kName) == nullptr; }

  private:
    static constexpr const char* kName = "TestReloadMarker";
    GameTest& game;
};

}  // namespace sluice::test
