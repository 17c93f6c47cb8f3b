#include "game/mechanisms/DoorController.h"

#include "platform/engine/Fields.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

DoorController* DoorController::agent = nullptr;

void DoorController::Declare(Fields<DoorController>& f) {
    f.Field("Doors", &DoorController::Doors).Method("OpenDoor", &DoorController::OpenDoor);
}

void DoorController::Start() {
    agent = this;
}

void DoorController::OnDestroy() {
    // A scene load takes the controller away; a trigger of the next scene must not reach it.
    if (agent == this) agent = nullptr;
}

void DoorController::OpenDoor() {
    for (TweenAnimation* d : Doors)
        if (d) d->Play();
}

}  // namespace sluice
