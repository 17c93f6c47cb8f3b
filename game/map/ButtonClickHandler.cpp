#include "game/map/ButtonClickHandler.h"

#include "game/core/LevelManager.h"
#include "platform/engine/Fields.h"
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
    if (levelManager) levelManager->LoadLevel(levelIndex);
}

}  // namespace sluice
