#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace sluice {

class Engine;
class DesktopAdScreens;

// The ads SDK of the desktop build, which no ad network serves: it behaves like one. Calls
// complete after a latency on real time, delivered at the start of a frame; the consent and
// privacy-options forms and the videos are drawn over the game; the consent choice is kept in
// the data folder. Settings simulate what a phone meets: no fill, a failed initialisation, a
// player who closes a video early.
class DesktopAdsSdk : public AdsSdk {
  public:
    struct Settings {
        float latencySeconds = 0.3f;  // real seconds before a completion arrives
        // Tests and autoplay: no latency, the consent form answers yes unseen, a video earns
        // its reward and closes on the next frames.
        bool instant = false;
        bool noFill = false;
        bool failInitialization = false;
        bool closeVideoEarly = false;  // the player closes every video before its reward
        bool consentRequired = true;   // as in the regions where the law asks for consent
        float videoSeconds = 5;        // real seconds until the reward
        float selfAnswerSeconds = -1;  // >= 0: with nobody at the screen, forms and the close
                                       // button answer themselves after this long
        std::string consentFile;       // where the choice is kept; empty: memory only
    };

    DesktopAdsSdk(Engine& engine, Settings settings);
    ~DesktopAdsSdk() override;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetRaiseAdEventsOnMainThread(bool mainThread) override { eventsOnMainThread = mainThread; }
    void SetTestDeviceIds(const std::vector<std::string>& ids) override { testDevices = ids; }
    void Initialize(std::function<void(const InitializationStatus*)> done) override;
    void UpdateConsentInfo(const ConsentRequest& request, ErrorDone done) override;
    bool CanRequestAds() const override;
    std::string ConsentStatusText() const override;
    void LoadAndShowConsentFormIfRequired(ErrorDone done) override;
    bool IsPrivacyOptionsRequired() const override;
    void ShowPrivacyOptionsForm(ErrorDone done) override;
    void LoadRewardedAd(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) override;

    void BeginFrame() override;

    // What a test or the run's summary may ask: "consent", "privacy", "video" or "".
    const std::string& ScreenShowing() const;
    int InitializeCalls() const { return initializeCalls; }
    int LoadRequests() const { return loadRequests; }
    // The ad network runs dry or fills again, from the next load on.
    void SetNoFill(bool on) { settings.noFill = on; }

  private:
    class Video;
    enum class Consent { Unknown, Required, NotRequired, Obtained };
    void After(float seconds, std::function<void()> run);
    void ReadConsent();
    void WriteConsent(bool personalised);
    void Play(Video& video);

    Engine& engine;
    Settings settings;
    std::unique_ptr<DesktopAdScreens> screens;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    struct Pending {
        float due;
        std::function<void()> run;
    };
    std::vector<Pending> pending;
    Consent consent = Consent::Unknown;
    bool personalised = false;
    bool initialized = false;
    bool pauseOnBackground = false;
    bool eventsOnMainThread = false;
    std::vector<std::string> testDevices;
    int initializeCalls = 0;
    int loadRequests = 0;
    int served = 0;
    // The video on screen, its clock and the game's time scale it paused.
    std::shared_ptr<Video> playing;
    float playStarted = 0;
    float closeAppeared = -1;
    float formShown = -1;
    float pausedScale = 1;
    bool rewardGiven = false;
};

}  // namespace sluice
