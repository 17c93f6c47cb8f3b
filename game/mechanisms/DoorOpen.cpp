/*
 * Passes live water's contact on to the wheel registered in Wheel::agent; with none registered it
 * logs an error and opens nothing.
 */
#include "mechanisms/DoorOpen.h"

#include "engine/Log.h"
#include "mechanisms/MechanismTags.h"
#include "mechanisms/Wheel.h"

namespace sluice {

void DoorOpen::OnCollisionEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    if (!Wheel::agent) {
        Log::Error("DoorOpen on " + GetNode().name + ": there is no wheel whose doors to open");
        return;
    }
    Wheel::agent->OpenDoor();
    Log::Info("Triggered");
}

}  // namespace sluice
