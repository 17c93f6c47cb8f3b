#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// An obstacle that bobs up and down about its start height with a period of 5 s, in phase with
// the game clock (so every bobbing obstacle swings in step), standing still while paused.
class ObstacleMover : public Component {
  public:
    float amplitude = 3;  // world units above and below originalY
    float originalY = 0;  // its world height on its first frame

    void Start() override;
    void Update() override;
    static void Declare(Fields<ObstacleMover>& f);
};

}  // namespace sluice
