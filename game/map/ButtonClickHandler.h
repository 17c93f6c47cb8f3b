#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Button;
class LevelManager;

// On a level-map entry's button: a click starts the entry's level.
class ButtonClickHandler : public Component {
  public:
    Button* myButton = nullptr;  // the button on the same node, found on the first frame
    int levelIndex = 0;          // the level number the entry opens (level index + 1)
    LevelManager* levelManager = nullptr;

    void HandleButtonClick();

    void Start() override;
    static void Declare(Fields<ButtonClickHandler>& f);
};

}  // namespace sluice
