#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class RewardedAd;

// Keeps at most one loaded rewarded video, shows it for a placement, and hands the reward to
// the live game scene's RewardedAdReferences when the watched video closes.
class RewardedAdController : public Component {
  public:
    enum class AdPlacement { ShowHint = 0, SkipMission = 1, StarReward = 2 };

    AdPlacement adPlacement = AdPlacement::ShowHint;
    bool IsAdReady = false;
    // The SDK unit that supplies the videos: scene configuration (the default is the ad
    // network's public test unit, which never bills anyone).
    std::string rewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";

    void LoadAd();
    void ShowAd(int index);
    void DestroyAd();
    bool HoldsAd() const { return rewardedAd != nullptr; }

    static void Declare(Fields<RewardedAdController>& f);

  private:
    void Attach(RewardedAd& ad);
    void OnClosed();
    // A failed load (no fill, no network) tries again later, waiting longer each time.
    void RetryLoadLater();
    Routine RetryLoad(float seconds);
    std::shared_ptr<RewardedAd> rewardedAd;
    bool rewardEarned = false;
    float retrySeconds = 0;  // the wait before the next retry; 0 after a load that worked
    int retryRoutine = -1;
};

}  // namespace sluice
