#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EnginePlugin.h"

namespace sluice {

// An error an ads call completed with.
struct AdError {
    std::string message;
};

// One loaded rewarded video. Its events are set by the game before it is shown; they run on the
// main thread.
class RewardedAd {
  public:
    struct Reward {
        double amount = 0;
        std::string type;
    };

    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // Plays the video full screen; onReward runs when the player has earned it.
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
    virtual std::string GetResponseInfo() const = 0;
    virtual void Destroy() = 0;

    std::function<void(long long valueMicros, const std::string& currencyCode)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

// What the game calls of a mobile advertising SDK: consent, initialisation and rewarded videos.
// Every completion runs on the main thread, between frames, never inside the call that asked.
class AdsSdk : public EnginePlugin {
  public:
    // Adapter name to its state, as initialisation reports it.
    struct InitializationStatus {
        std::map<std::string, std::string> adapters;
    };
    struct ConsentRequest {
        bool tagForUnderAgeOfConsent = false;
        bool debugGeography = false;
        std::vector<std::string> testDeviceIds;
    };
    using ErrorDone = std::function<void(std::optional<AdError>)>;

    // Settings applied before initialisation.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool mainThread) = 0;
    virtual void SetTestDeviceIds(const std::vector<std::string>& ids) = 0;

    // Null status: initialisation failed.
    virtual void Initialize(std::function<void(const InitializationStatus*)> done) = 0;

    // Consent: an information update, then the consent form if the SDK says one is required.
    virtual void UpdateConsentInfo(const ConsentRequest& request, ErrorDone done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual std::string ConsentStatusText() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(ErrorDone done) = 0;
    virtual bool IsPrivacyOptionsRequired() const = 0;
    virtual void ShowPrivacyOptionsForm(ErrorDone done) = 0;

    // Rewarded videos: the completion holds a video, an error, or (a fault of the SDK) neither.
    virtual void LoadRewardedAd(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) = 0;
};

}  // namespace sluice
