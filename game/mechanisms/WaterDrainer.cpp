/*
 * Swallows water through a chain of timed steps: a touch starts a short delay, then the particle
 * is switched off and a pooled splash is shown, then the splash goes back to the pool and the
 * water is recounted, and a low count schedules a last check that can fail the level. waterDropVFX
 * links the steps, since it marks a splash as running.
 */
#include "game/mechanisms/WaterDrainer.h"

#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/core/ObjectPooling.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleEffect.h"

namespace sluice {

namespace {
constexpr float kSplashZ = -1.0f;  // in front of the sand and the liquid
}  // namespace

void WaterDrainer::Declare(Fields<WaterDrainer>& f) {
    f.Field("waterDropVFX", &WaterDrainer::waterDropVFX)
        .Method("ActivateGameRestartPanel", &WaterDrainer::ActivateGameRestartPanel);
}

void WaterDrainer::OnCollisionEnter2D(Node& other) {
    // Passes a reference, not the node itself, because the particle may be gone when the delay
    // ends.
    if (other.CompareTag(kLiveWaterTag)) StartRoutine(DeactivateWithDelay(other.GetRef()));
}

Routine WaterDrainer::DeactivateWithDelay(NodeRef collision) {
    co_await WaitForSeconds(0.01f);
    Node* particle = collision.Get();
    if (!particle) co_return;
    particle->SetActive(false);
    // One splash at a time: particles arriving meanwhile are still switched off, but start no
    // splash or recount of their own.
    if (waterDropVFX) co_return;
    Manager* manager = Manager::instance;
    Node* splash = manager && manager->OP ? manager->OP->PlaceIntoScene() : nullptr;
    if (!splash) co_return;  // a pool that may not grow ran dry: no splash, no recount
    waterDropVFX = splash;
    Vec3 at = particle->GetPosition();
    splash->SetPosition({at.x, at.y, kSplashZ});
    if (auto* effect = splash->GetComponent<ParticleEffect>()) effect->Play();
    StartRoutine(DeactivateVFX(waterDropVFX));
}

Routine WaterDrainer::DeactivateVFX(Node* obj) {
    co_await WaitForSeconds(1.5f);
    Manager* manager = Manager::instance;
    if (!manager) co_return;
    if (manager->OP) manager->OP->PlaceBackToList(obj);
    // Frees the drain to show its next splash.
    waterDropVFX = nullptr;
    if (!manager->LM) co_return;
    manager->LM->CollectWaterParticle();
    if (manager->LM->blueWaterDrops.size() <= 4) Invoke("ActivateGameRestartPanel", 2.0f);
}

void WaterDrainer::ActivateGameRestartPanel() {
    Manager* manager = Manager::instance;
    if (!manager || !manager->LM) return;
    manager->LM->CollectWaterParticle();
    // The same limit as the check that scheduled this call, applied to a fresh count, so water
    // gained within the 2 s can still save the level.
    if (manager->LM->blueWaterDrops.size() < 5) {
        manager->RecordFailCause(FailCause::Drain);
        manager->ActivateLevelFailPanel();
    }
}

}  // namespace sluice
