/*
 * Takes water that enters the trigger out of play, counts it, and compares the running count with
 * the level manager's list of tracked drops to decide whether the level is lost. The count is per
 * component, so two such areas don't add up their losses.
 */
#include "game/mechanisms/SpilledWaterRemover.h"

#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/liquid/LiquidParticle.h"

namespace sluice {

namespace {
// The level fails once this few of the tracked particles are left unspilled.
constexpr int kSpareParticles = 10;
}  // namespace

void SpilledWaterRemover::Declare(Fields<SpilledWaterRemover>& f) {
    f.Field("spilledWaterParticles", &SpilledWaterRemover::spilledWaterParticles,
            Within{0, 100000});
}

void SpilledWaterRemover::OnTriggerEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    spilledWaterParticles += 1;
    if (auto* particle = other.GetComponent<LiquidParticle>()) particle->SetActive(false);
    Manager* manager = Manager::instance;
    if (!manager || !manager->LM) return;
    int tracked = static_cast<int>(manager->LM->blueWaterDrops.size());
    // With 50 particles tracked the 40th spill fails the level; with 10 or fewer tracked, the
    // first one does.
    if (spilledWaterParticles >= tracked - kSpareParticles) {
        manager->RecordFailCause(FailCause::Spill);
        manager->ActivateLevelFailPanel();
    }
}

}  // namespace sluice
