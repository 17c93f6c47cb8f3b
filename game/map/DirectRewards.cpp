/*
 * Grants the hint and the free stars as soon as they are asked for. The hint goes on to UIManager;
 * the stars go to TruckManager, after which UIManager redraws the map's star pictures.
 */
#include "map/DirectRewards.h"

#include "engine/Fields.h"
#include "map/UIManager.h"
#include "truck/TruckManager.h"

namespace sluice {

void DirectRewards::Declare(Fields<DirectRewards>& f) {
    f.Method("ShowHint", &DirectRewards::ShowHint)
        .Method("FreeStar", &DirectRewards::FreeStar)
        .Method("ShowHintback", &DirectRewards::ShowHintback)
        .Method("FreeStarCallback", &DirectRewards::FreeStarCallback);
}

void DirectRewards::ShowHint() {
    ShowHintback();
}

void DirectRewards::FreeStar() {
    FreeStarCallback();
}

void DirectRewards::ShowHintback() {
    if (UIManager::instance) UIManager::instance->OnShowHint_Callback();
}

void DirectRewards::FreeStarCallback() {
    TruckManager* truck = TruckManager::instance;
    if (!truck) return;
    // One star per call. The map is refreshed last because it draws from the stored rating.
    truck->CollectLevelStar();
    truck->CollectLevelStar();
    truck->GetLevelRating();
    if (truck->StarReward) truck->StarReward->SetActive(false);
    if (UIManager::instance) UIManager::instance->UpdateLevelStarStatus();
}

}  // namespace sluice
