/*
 * Reapplies the lava's colour to its spawner on a timer, and forwards particle contacts to
 * LavaEvents.
 */
#include "game/mechanisms/LavaColorPicker.h"

#include "game/mechanisms/LavaEvents.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice {

namespace {
// Often enough that nothing shows the wrong colour for long, without touching it every frame.
constexpr float kColorInterval = 0.1f;
}  // namespace

void LavaColorPicker::Declare(Fields<LavaColorPicker>& f) {
    f.Field("color", &LavaColorPicker::color)
        .Field("Spawner", &LavaColorPicker::Spawner)
        .Method("OnLavaCollide", &LavaColorPicker::OnLavaCollide);
}

void LavaColorPicker::Start() {
    StartRoutine(KeepColor());
}

Routine LavaColorPicker::KeepColor() {
    while (true) {
        // The wait comes first, so the spawner keeps its own colour until the first tick; after
        // that, a colour set elsewhere lasts until the next one.
        co_await WaitForSeconds(kColorInterval);
        if (Spawner) Spawner->SetFillColor(color);
    }
}

void LavaColorPicker::OnLavaCollide(Node& p1, Node& p2) {
    // A contact that comes before a LavaEvents has woken is dropped, and the next contact looks
    // again.
    if (!lavaEvents) lavaEvents = LavaEvents::instance;
    if (lavaEvents) lavaEvents->OnCollideLava(p1, p2);
}

}  // namespace sluice
