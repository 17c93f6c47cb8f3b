/*
 * Turns a 3D contact with a sphere-tagged node into a call of DoorController::OpenDoor; until a
 * controller's Start has set agent, a touch only logs an error.
 */
#include "game/mechanisms/DoorTrigger.h"

#include "game/mechanisms/DoorController.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/base/Log.h"

namespace sluice {

void DoorTrigger::OnCollisionEnter(Node& other) {
    if (!other.CompareTag(kSphereTag)) return;
    if (!DoorController::agent) {
        Log::Error("DoorTrigger on " + GetNode().name + ": there is no door controller");
        return;
    }
    DoorController::agent->OpenDoor();
    Log::Info("Triggered");
}

}  // namespace sluice
