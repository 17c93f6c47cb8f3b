#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class TweenAnimation;

// The doors a rolling ball opens (through a DoorTrigger). The scene's controller is the last one
// to reach its first frame.
class DoorController : public Component {
  public:
    static DoorController* agent;
    std::vector<TweenAnimation*> Doors;

    // Plays every door's animation (a finished one stays finished).
    void OpenDoor();

    void Start() override;
    void OnDestroy() override;
    static void Declare(Fields<DoorController>& f);
};

}  // namespace sluice
