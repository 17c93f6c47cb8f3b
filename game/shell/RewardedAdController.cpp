/*
 * Takes one rewarded video at a time through load, show, close and reload. A load callback either
 * readies the video and enables the buttons or schedules a retry. ShowAd notes the placement, the
 * reward callback only sets rewardEarned, and OnClosed grants the reward and loads the next video.
 * There is no Start here, so the first LoadAd call has to come from outside.
 */
#include "game/shell/RewardedAdController.h"

#include <algorithm>
#include <cstdio>

#include "game/shell/RewardedAdReferences.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace sluice {

namespace {
// The first retry after a failed load, doubling up to the last.
constexpr float kFirstRetrySeconds = 2.0f;
constexpr float kLongestRetrySeconds = 64.0f;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

void RewardedAdController::Declare(Fields<RewardedAdController>& f) {
    f.Field("rewardedAdUnitId", &RewardedAdController::rewardedAdUnitId)
        .Method("LoadAd", &RewardedAdController::LoadAd)
        .Method("DestroyAd", &RewardedAdController::DestroyAd);
}

void RewardedAdController::DestroyAd() {
    if (rewardedAd) {
        Log::Info("Destroying rewarded ad.");
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    IsAdReady = false;
}

void RewardedAdController::LoadAd() {
    // A retry still waiting is cancelled, otherwise it would come on top of the load that starts
    // now.
    if (retryRoutine >= 0) StopRoutine(retryRoutine);
    retryRoutine = -1;
    DestroyAd();
    AdsSdk* sdk = GetEngine().FindPlugin<AdsSdk>();
    if (!sdk) return;
    Log::Info("Loading rewarded ad.");
    sdk->LoadRewardedAd(rewardedAdUnitId, [this](std::shared_ptr<RewardedAd> ad,
                                                 std::optional<AdError> error) {
        if (error) {
            Log::Error("Rewarded ad failed to load an ad with error : " + error->message);
            RetryLoadLater();
            return;
        }
        // Neither a video nor an error is handled as a failed load, so the chain of retries goes
        // on.
        if (!ad) {
            Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
            RetryLoadLater();
            return;
        }
        Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
        // The next failure starts again from the shortest wait.
        retrySeconds = 0;
        rewardedAd = std::move(ad);
        // The handlers go on before the video is marked ready, so none can be shown without
        // OnClosed to grant its reward and load the next.
        Attach(*rewardedAd);
        IsAdReady = true;
        // With no game scene alive there are no buttons to enable; RewardedAdReferences::Start
        // reads IsAdReady when one comes up.
        if (RewardedAdReferences::Instance)
            RewardedAdReferences::Instance->SetButtonInteractions(true);
    });
}

void RewardedAdController::ShowAd(int index) {
    // The cast isn't checked: a number outside 0 to 2 matches no case in OnClosed and grants
    // nothing.
    adPlacement = static_cast<AdPlacement>(index);
    if (rewardedAd && rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        // Cleared before showing, so a reward earned in an earlier video can't pay for this one.
        rewardEarned = false;
        rewardedAd->Show([this](const RewardedAd::Reward& reward) {
            Log::Info("Rewarded ad granted a reward: " + Number(reward.amount) + " " + reward.type);
            rewardEarned = true;
        });
    } else {
        Log::Error("Rewarded ad is not ready yet.");
        // The player pressed for a video: say why nothing comes.
        if (RewardedAdReferences::Instance) RewardedAdReferences::Instance->ShowNoVideoNote();
    }
    IsAdReady = false;
}

void RewardedAdController::RetryLoadLater() {
    // Failures in a row wait 2, 4, 8, 16, 32 and 64 seconds, then 64 each time.
    retrySeconds =
        retrySeconds <= 0 ? kFirstRetrySeconds : std::min(retrySeconds * 2, kLongestRetrySeconds);
    Log::Info("Retrying the rewarded ad load in " + Number(retrySeconds) + " s.");
    if (retryRoutine >= 0) StopRoutine(retryRoutine);
    retryRoutine = StartRoutine(RetryLoad(retrySeconds));
}

Routine RewardedAdController::RetryLoad(float seconds) {
    // Real time: a paused game still gets its next video.
    co_await WaitForSecondsRealtime(seconds);
    // Forgotten before LoadAd runs, because LoadAd stops the routine named here and that would be
    // this one.
    retryRoutine = -1;
    // LoadAd destroys the video it finds, so one that arrived during the wait is kept by not
    // calling it.
    if (!rewardedAd) LoadAd();
}

void RewardedAdController::Attach(RewardedAd& ad) {
    ad.OnAdPaid = [](long long valueMicros, const std::string& currency) {
        Log::Info("Rewarded ad paid " + std::to_string(valueMicros) + " " + currency + ".");
    };
    ad.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
    ad.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [this] { OnClosed(); };
    ad.OnAdFullScreenContentFailed = [this](const AdError& error) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + error.message);
        // A video that can't open is spent: without a new one the game has no videos left.
        LoadAd();
    };
}

void RewardedAdController::OnClosed() {
    Log::Info("Rewarded ad full screen content closed.");
    // A video closed before its reward was earned grants nothing.
    RewardedAdReferences* references = RewardedAdReferences::Instance;
    if (rewardEarned && references) {
        switch (adPlacement) {
            case AdPlacement::ShowHint:
                references->ShowHintback();
                break;
            case AdPlacement::SkipMission:
                references->SkipMissionCallback();
                break;
            case AdPlacement::StarReward:
                references->FreeStarCallback();
                break;
        }
    } else if (!rewardEarned) {
        Log::Info("Rewarded ad closed before its reward; nothing is granted.");
    }
    // The flag falls once the reward is handled, and the next video is requested whether or not
    // one was granted.
    rewardEarned = false;
    LoadAd();
}

}  // namespace sluice
