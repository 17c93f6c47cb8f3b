/*
 * Passes a live-water contact on to the current Wheel, whose OpenDoor is called again for each
 * further particle that lands; other tags are ignored.
 */
#include "game/mechanisms/DoorOpen.h"

#include "game/mechanisms/MechanismTags.h"
#include "game/mechanisms/Wheel.h"
#include "platform/base/Log.h"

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
