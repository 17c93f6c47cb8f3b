/*
 * Passes a sphere's 3D collision on to the controller registered in DoorController::agent; with
 * none registered it logs an error and opens nothing.
 */
#include "mechanisms/DoorTrigger.h"

#include "engine/Log.h"
#include "mechanisms/DoorController.h"
#include "mechanisms/MechanismTags.h"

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
