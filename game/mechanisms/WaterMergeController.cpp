/*
 * Wakes grey particles when live water or lava touches them: the body is released, recoloured and
 * retagged as live water. The first waking also starts the level manager's recount.
 */
#include "mechanisms/WaterMergeController.h"

#include "core/LevelManager.h"
#include "core/Manager.h"
#include "engine/Fields.h"
#include "liquid/LiquidParticle.h"
#include "mechanisms/MechanismTags.h"
#include "physics/Rigidbody2D.h"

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
    if (auto* body = thisObject.GetComponent<Rigidbody2D>()) body->SetKinematic(false);
    if (auto* particle = thisObject.GetComponent<LiquidParticle>()) particle->SetColor(waterColor);
    // The new tag lets this particle wake the next grey one it touches, so waking spreads through
    // the pool.
    thisObject.tag = kLiveWaterTag;
    // isActive is set only once a recount has started, so without a level manager a later contact
    // tries again.
    if (!isActive && Manager::instance && Manager::instance->LM) {
        StartRoutine(Manager::instance->LM->CountWaterParticles());
        isActive = true;
    }
}

}  // namespace sluice
