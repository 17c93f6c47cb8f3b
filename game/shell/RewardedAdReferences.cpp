/*
 * Connects the scene's reward buttons to the RewardedAdController and carries out what it grants.
 * A press goes through Show to ShowAd with its placement; after the video closes, the controller
 * calls the matching callback here. The two find each other through static Instance pointers, and
 * a press without a controller does nothing.
 */
#include "game/shell/RewardedAdReferences.h"

#include "game/core/LevelManager.h"
#include "game/map/UIManager.h"
#include "game/shell/InternetCheck.h"
#include "game/shell/PluginManager.h"
#include "game/shell/RewardedAdController.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/TextId.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr float kNoteSeconds = 2.5f;

void Show(RewardedAdController::AdPlacement placement) {
    if (PluginManager::Instance && PluginManager::Instance->rewardedAdController)
        PluginManager::Instance->rewardedAdController->ShowAd(static_cast<int>(placement));
}
}  // namespace

RewardedAdReferences* RewardedAdReferences::Instance = nullptr;

void RewardedAdReferences::Declare(Fields<RewardedAdReferences>& f) {
    f.Field("rewardedAdButtons", &RewardedAdReferences::rewardedAdButtons)
        .Field("noVideoNote", &RewardedAdReferences::noVideoNote)
        .Field("noVideoText", &RewardedAdReferences::noVideoText)
        .Method("ShowHint", &RewardedAdReferences::ShowHint)
        .Method("SkipMission", &RewardedAdReferences::SkipMission)
        .Method("FreeStar", &RewardedAdReferences::FreeStar)
        .Method("ShowHintback", &RewardedAdReferences::ShowHintback)
        .Method("SkipMissionCallback", &RewardedAdReferences::SkipMissionCallback)
        .Method("FreeStarCallback", &RewardedAdReferences::FreeStarCallback);
}

RewardedAdReferences::~RewardedAdReferences() {
    if (Instance == this) Instance = nullptr;
}

void RewardedAdReferences::Awake() {
    Instance = this;
}

// The controller can hold a video loaded before this scene came up, when there were no buttons to
// enable. This catches up with it; later loads enable the buttons from the controller's own
// callback.
void RewardedAdReferences::Start() {
    PluginManager* plugins = PluginManager::Instance;
    if (plugins && plugins->rewardedAdController && plugins->rewardedAdController->IsAdReady)
        SetButtonInteractions(true);
}

void RewardedAdReferences::ShowHint() {
    Show(RewardedAdController::AdPlacement::ShowHint);
}
void RewardedAdReferences::SkipMission() {
    Show(RewardedAdController::AdPlacement::SkipMission);
}
void RewardedAdReferences::FreeStar() {
    Show(RewardedAdController::AdPlacement::StarReward);
}

void RewardedAdReferences::ShowHintback() {
    if (UIManager::instance) UIManager::instance->OnShowHint_Callback();
}

void RewardedAdReferences::SkipMissionCallback() {
    // Skipping goes on through the same DelayNext routine as the Next control, run by the
    // LevelManager.
    if (LevelManager* levels = LevelManager::instance) levels->StartRoutine(levels->DelayNext());
}

void RewardedAdReferences::FreeStarCallback() {
    TruckManager* truck = TruckManager::instance;
    if (!truck) return;
    // The offer is worth two stars, and CollectLevelStar stops at three: a run with one star ends
    // at three, and so does a run with two. Both are added before GetLevelRating, which stores and
    // shows the count as it stands. Rating the level a second time does no harm, since the higher
    // rating is kept.
    truck->CollectLevelStar();
    truck->CollectLevelStar();
    truck->GetLevelRating();
    if (truck->StarReward) truck->StarReward->SetActive(false);
    if (UIManager::instance) UIManager::instance->UpdateLevelStarStatus();
}

void RewardedAdReferences::ShowNoVideoNote() {
    if (!noVideoNote) return;
    if (noVideoText)
        noVideoText->SetTextId(InternetCheck::IsReachable(GetEngine())
                                   ? TextId("video.none_ready")
                                   : TextId("video.offline"));
    noVideoNote->SetActive(true);
    // A new press restarts the wait. Pressed at 0 and again at 1 second, the note hides at 3.5;
    // the first routine would have hidden it at 2.5.
    if (noteRoutine >= 0) StopRoutine(noteRoutine);
    noteRoutine = StartRoutine(HideNoVideoNote());
}

Routine RewardedAdReferences::HideNoVideoNote() {
    // Real time: the note also shows over the paused settings panel.
    co_await WaitForSecondsRealtime(kNoteSeconds);
    // The routine is ending, so a later press must not try to stop it.
    noteRoutine = -1;
    if (noVideoNote) noVideoNote->SetActive(false);
}

void RewardedAdReferences::SetButtonInteractions(bool value) {
    // Empty slots in the list are skipped.
    for (Button* button : rewardedAdButtons)
        if (button) button->SetInteractable(value);
}

}  // namespace sluice
