/*
 * Turns a press on a map entry into loading its level. Start subscribes to the button on the same
 * node; a press is then dropped while the map scrolls, answered by the map if the entry is locked,
 * and otherwise passed to the level manager.
 */
#include "game/map/ButtonClickHandler.h"

#include "game/core/LevelManager.h"
#include "game/map/UIManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace sluice {

void ButtonClickHandler::Declare(Fields<ButtonClickHandler>& f) {
    f.Field("levelIndex", &ButtonClickHandler::levelIndex, Within{0, 1000})
        .Method("HandleButtonClick", &ButtonClickHandler::HandleButtonClick);
}

void ButtonClickHandler::Start() {
    levelManager = LevelManager::instance;
    myButton = GetNode().GetComponent<Button>();
    if (myButton) myButton->onClick.AddListener([this] { HandleButtonClick(); });
}

void ButtonClickHandler::HandleButtonClick() {
    UIManager* map = UIManager::instance;
    if (map && map->IsMapScrolling()) {
        Log::Info("Map entry " + std::to_string(levelIndex) +
                  " pressed while the map scrolls: ignored");
        return;
    }
    // The map counts entries from 0, so level 5 asks about entry 4.
    if (map && !map->IsEntryOpen(levelIndex - 1)) return map->ShowLockedEntry(levelIndex - 1);
    if (levelManager) levelManager->LoadLevel(levelIndex);
}

}  // namespace sluice
