#pragma once

#include <map>
#include <string>

#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/map/ScrollRect_LevelStarData.h"
#include "game/map/UIManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

namespace sluice::test {

// Taps the shown, active button of that name as a player would; false when there is none.
inline bool Press(GameTest& game, const std::string& name) {
    Vec2 at;
    if (!game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at)) return false;
    game.sim.Tap(at);
    return true;
}

inline int Key(GameTest& game, const std::string& key) {
    return game.engine.GetStore().GetInt(key, -1);
}

// The parts of map entry i (level index i).
inline LevelStarData& Entry(int index) {
    return UIManager::instance->levelStarData[index]->levelStarData;
}
inline bool EntryOpen(int index) {
    LevelStarData& e = Entry(index);
    auto* button = e.levelBG->GetNode().GetComponent<Button>();
    return e.levelBG->sprite == UIManager::instance->unlockedSprite && button->IsEnabled();
}

inline float MapScroll() {
    return UIManager::instance->verticalScrollBar->value;
}

// A player who has started playing before, with these keys too.
inline GameStart Player(const std::string& folder, int levelIndex,
                        std::map<std::string, int> store = {}) {
    GameStart start;
    if (!folder.empty()) start.assetDirs = {TestLevels(folder)};
    start.levelIndex = levelIndex;
    store.emplace("gameStart", 1);
    start.store = std::move(store);
    return start;
}

}  // namespace sluice::test
