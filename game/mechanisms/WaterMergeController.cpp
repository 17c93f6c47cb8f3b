/*
 * Wakes a held particle when live water or lava touches it: its body is released, it is recoloured
 * and retagged, and the first waking also starts a recount of the level's water.
 */
#include "game/mechanisms/WaterMergeController.h"

#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

namespace {
constexpr const char* kLavaTag = "Player";
}  // namespace

void WaterMergeController::Declare(Fields<WaterMergeController>& f) {
    f.Field("waterColor", &WaterMergeController::waterColor)
        .Method("OnParticleCollision_", &WaterMergeController::OnParticleCollision_);
}

void WaterMergeController::OnParticleCollision_(Node& thisObject, Node& otherObject) {
    if (!otherObject.CompareTag(kLiveWaterTag) && !otherObject.CompareTag(kLavaTag)) return;
    // No longer kinematic, the body answers to forces and collisions again.
    if (auto* body = thisObject.GetComponent<Rigidbody2D>()) body->SetKinematic(false);
    if (auto* particle = thisObject.GetComponent<LiquidParticle>()) particle->SetColor(waterColor);
    // With the live tag the particle passes the test above as the other object, so waking can
    // spread from grain to grain.
    thisObject.tag = kLiveWaterTag;
    // Without a level manager isActive stays false, leaving the recount to a later waking.
    if (!isActive && Manager::instance && Manager::instance->LM) {
        StartRoutine(Manager::instance->LM->CountWaterParticles());
        isActive = true;
    }
}

}  // namespace sluice
