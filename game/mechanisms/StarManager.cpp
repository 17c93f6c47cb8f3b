#include "game/mechanisms/StarManager.h"

#include "game/core/LevelManager.h"
#include "game/mechanisms/MechanismTags.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

namespace {
// Each absorbed particle adds this much to the fill's height, whatever the required amount.
constexpr float kFillStep = 0.2f;
}  // namespace

void StarManager::Declare(Fields<StarManager>& f) {
    f.Field("requiredAmount", &StarManager::requiredAmount, Within{1, 100000})
        .Field("fill", &StarManager::fill)
        .Method("OnAnimationComplete", &StarManager::OnAnimationComplete);
    f.Check("fill", [](const StarManager& s) {
        // The fill grows by its scale: on the star's own node (or above it) the star would grow
        // or shrink with it, and its trigger with it.
        for (const Node* n = &s.GetNode(); n; n = n->GetParent())
            if (n == s.fill) return std::string("the fill is the star's own node or holds it");
        return std::string();
    });
}

void StarManager::Start() {
    scaleAnim = GetNode().GetComponent<TweenAnimation>();
    // The ripple belongs to the level manager, so each star moves it to itself before playing it.
    if (LevelManager::instance) starRippleVFX = LevelManager::instance->starVFX;
}

void StarManager::OnTriggerEnter2D(Node& other) {
    if (isCompleted || !other.CompareTag(kLiveWaterTag)) return;
    if (starRippleVFX) {
        starRippleVFX->GetNode().SetPosition(GetNode().GetPosition());
        starRippleVFX->Play();
    }
    other.SetActive(false);
    if (currentAmount < requiredAmount + 1) currentAmount += 1;
    StartRoutine(AnimateStar());
}

Routine StarManager::AnimateStar() {
    if (fill) {
        float y = fill->localScale.y;
        // With the default amount and a fill that starts below 1, particles one to five set
        // heights 0.2 to 1.0, and the sixth completes the star.
        if (y < 1) {
            fill->localScale.y = currentAmount * kFillStep;
        } else if (y == 1) {
            isCompleted = true;
            if (scaleAnim) scaleAnim->Restart();
        }
    }
    co_await WaitForEndOfFrame();
}

void StarManager::OnAnimationComplete() {
    if (TruckManager::instance) TruckManager::instance->CollectLevelStar();
}

}  // namespace sluice
