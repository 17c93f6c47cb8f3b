/*
 * Plays the part of an ads SDK on the desktop, with settings that choose its delays, failures and
 * automatic answers. Requests are queued by After and completed by BeginFrame, so nothing finishes
 * unless BeginFrame keeps being called. The consent state, read from a file at construction and
 * rewritten on each answer, decides whether ads may be requested and which form applies. A loaded
 * video goes from Show to Play, which freezes the game; BeginFrame then runs the countdown, gives
 * the reward and closes it. Timing uses unscaled time, since the scaled clock stands still behind
 * a video.
 */
#include "platform/ads/DesktopAdsSdk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/ads/DesktopAdScreens.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/i18n/TextId.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace {
// These two words are also the consent file's contents. If they change, choices already stored no
// longer match and ReadConsent rejects them.
constexpr const char* kPersonalised = "personalised";
constexpr const char* kNonPersonalised = "non-personalised";
// What one impression of the stand-in is worth, as an SDK reports it: micros of the currency.
constexpr long long kImpressionValueMicros = 12000;
// A player who gives up on a video does so about halfway.
constexpr float kEarlyCloseFraction = 0.5f;
}  // namespace

// The game may hold a video longer than the SDK lives, so the shared alive flag is checked before
// the raw sdk pointer is used. A video can be shown once; Destroy bars a later Show but doesn't
// stop one that is playing.
class DesktopAdsSdk::Video : public RewardedAd {
  public:
    Video(DesktopAdsSdk& sdk, std::shared_ptr<bool> alive, std::string response)
        : sdk(&sdk), alive(std::move(alive)), response(std::move(response)) {}

    bool CanShowAd() const override { return Live() && !shown && !destroyed; }
    void Show(std::function<void(const Reward&)> reward) override {
        if (!CanShowAd()) {
            // With the SDK gone there is no queue left to report the failure on.
            if (!Live()) return;
            // The captured keep holds the video until the queued failure has run, even if the game
            // drops it meanwhile.
            sdk->After(0, [this, keep = self.lock()] {
                if (OnAdFullScreenContentFailed)
                    OnAdFullScreenContentFailed({destroyed ? "The ad has been destroyed."
                                                           : "The ad has already been shown."});
            });
            return;
        }
        shown = true;
        onReward = std::move(reward);
        sdk->Play(*this);
    }
    std::string GetResponseInfo() const override { return response; }
    void Destroy() override { destroyed = true; }

    bool Live() const { return alive && *alive; }

    DesktopAdsSdk* sdk;
    std::shared_ptr<bool> alive;
    // Weak, because a shared pointer to itself would keep the video from ever being freed.
    std::weak_ptr<Video> self;
    std::string response;
    std::function<void(const Reward&)> onReward;
    bool shown = false;
    bool destroyed = false;
};

DesktopAdsSdk::DesktopAdsSdk(Engine& engine, Settings s)
    : engine(engine), settings(std::move(s)), screens(std::make_unique<DesktopAdScreens>(engine)) {
    if (settings.instant) {
        settings.latencySeconds = 0;
        settings.videoSeconds = 0;
    }
    ReadConsent();
}

DesktopAdsSdk::~DesktopAdsSdk() {
    // Videos the game still holds do nothing from now on.
    *alive = false;
}

// Even a delay of 0 waits for BeginFrame, which keeps completions out of the call that asked.
// Asked at 10.0 with 0.5 seconds, it runs in the first BeginFrame at 10.5 or later; negative
// delays count as 0.
void DesktopAdsSdk::After(float seconds, std::function<void()> run) {
    pending.push_back({engine.GetTime().unscaledTime + std::max(0.0f, seconds), std::move(run)});
}

void DesktopAdsSdk::ReadConsent() {
    if (settings.consentFile.empty()) return;
    std::ifstream in(settings.consentFile);
    std::string word;
    // A missing or empty file leaves the consent state as it was.
    if (!(in >> word)) return;
    if (word == kPersonalised || word == kNonPersonalised) {
        consent = Consent::Obtained;
        personalised = word == kPersonalised;
    } else {
        Log::Error("Ads: the stored consent in " + settings.consentFile +
                   " is unreadable; asking again.");
    }
}

void DesktopAdsSdk::WriteConsent(bool choice) {
    // Memory is set before the file, so the choice holds for this run even if writing fails.
    consent = Consent::Obtained;
    personalised = choice;
    if (settings.consentFile.empty()) return;
    // Written beside and renamed over, so a kill never leaves half a choice.
    std::string temp = settings.consentFile + ".new";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << (choice ? kPersonalised : kNonPersonalised) << "\n";
        if (!out) {
            Log::Error("Ads: the consent choice couldn't be written to " + temp + ".");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, settings.consentFile, ec);
    if (ec) {
        Log::Error("Ads: the consent choice couldn't be kept: " + ec.message() + ".");
        return;
    }
    KeepDataFolderWrites();
}

void DesktopAdsSdk::Initialize(std::function<void(const InitializationStatus*)> done) {
    ++initializeCalls;
    After(settings.latencySeconds, [this, done] {
        if (settings.failInitialization) {
            done(nullptr);
            return;
        }
        initialized = true;
        InitializationStatus status;
        status.adapters["DesktopStandIn"] = "Ready";
        // The status lives on this stack frame, so the pointer is valid only during done.
        done(&status);
    });
}

void DesktopAdsSdk::UpdateConsentInfo(const ConsentRequest& request, ErrorDone done) {
    testDevices = request.testDeviceIds;
    After(settings.latencySeconds, [this, done] {
        // An answer already given, in this run or a stored one, is never downgraded by an update.
        if (consent != Consent::Obtained)
            consent = settings.consentRequired ? Consent::Required : Consent::NotRequired;
        done(std::nullopt);
    });
}

bool DesktopAdsSdk::CanRequestAds() const {
    // A refusal of personalised ads also counts as Obtained, so it still allows requests.
    return consent == Consent::Obtained || consent == Consent::NotRequired;
}

std::string DesktopAdsSdk::ConsentStatusText() const {
    switch (consent) {
        case Consent::Unknown:
            return "Unknown";
        case Consent::Required:
            return "Required";
        case Consent::NotRequired:
            return "NotRequired";
        case Consent::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

void DesktopAdsSdk::LoadAndShowConsentFormIfRequired(ErrorDone done) {
    After(settings.latencySeconds, [this, done] {
        // Checked when the delay is over, not when asked, so an update completed in between is
        // taken into account.
        if (consent != Consent::Required) {
            done(std::nullopt);
            return;
        }
        if (settings.instant) {
            WriteConsent(true);
            done(std::nullopt);
            return;
        }
        // A time of 0 or more marks a form as open for BeginFrame; -1 means none.
        formShown = engine.GetTime().unscaledTime;
        screens->ShowConsentForm(false, "", [this, done](bool choice) {
            formShown = -1;
            WriteConsent(choice);
            After(0, [done] { done(std::nullopt); });
        });
    });
}

bool DesktopAdsSdk::IsPrivacyOptionsRequired() const {
    return settings.consentRequired && consent == Consent::Obtained;
}

void DesktopAdsSdk::ShowPrivacyOptionsForm(ErrorDone done) {
    if (!IsPrivacyOptionsRequired()) {
        After(0, [done] { done(AdError{"Privacy options form is not required."}); });
        return;
    }
    if (settings.instant) {
        After(0, [done] { done(std::nullopt); });
        return;
    }
    After(settings.latencySeconds, [this, done] {
        formShown = engine.GetTime().unscaledTime;
        // Shared by an answer and by Close. Only the answer path calls WriteConsent first, so
        // Close keeps the stored choice.
        auto finish = [this, done] {
            formShown = -1;
            After(0, [done] { done(std::nullopt); });
        };
        screens->ShowConsentForm(
            true, personalised ? TextId("ads.now_personalised") : TextId("ads.now_plain"),
            [this, finish](bool choice) {
                WriteConsent(choice);
                finish();
            },
            finish);
    });
}

void DesktopAdsSdk::LoadRewardedAd(
    const std::string& adUnitId,
    std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) {
    ++loadRequests;
    After(settings.latencySeconds, [this, adUnitId, done] {
        static const std::regex kUnitId("ca-app-pub-[0-9]+/[0-9]+");
        // The checks run when the load comes due, so a load asked before initialisation ends can
        // still succeed if it has finished by then. Only a load that passes them all raises
        // served, while loadRequests counts each call.
        if (!initialized) {
            done(nullptr, AdError{"The SDK is not initialised."});
        } else if (!std::regex_match(adUnitId, kUnitId)) {
            done(nullptr, AdError{"Invalid ad unit ID."});
        } else if (settings.noFill) {
            done(nullptr, AdError{"No fill."});
        } else {
            auto video = std::make_shared<Video>(
                *this, alive,
                "DesktopStandIn response " + std::to_string(++served) + " for " + adUnitId);
            // Must be set before the video is handed out: Play and a refused Show both lock it.
            video->self = video;
            done(video, std::nullopt);
        }
    });
}

void DesktopAdsSdk::Play(Video& video) {
    // Owning the video here keeps it alive until it closes, even if the game lets go of it.
    playing = video.self.lock();
    Time& time = engine.GetTime();
    playStarted = time.unscaledTime;
    closeAppeared = -1;
    rewardGiven = false;
    // The game stands still behind a video, as an app does behind the SDK's window.
    pausedScale = time.timeScale;
    time.timeScale = 0;
    screens->ShowVideo(TextId("ads.video_title"));
    screens->SetVideoSecondsLeft(settings.videoSeconds);
    After(0, [v = playing] {
        if (v->OnAdFullScreenContentOpened) v->OnAdFullScreenContentOpened();
        if (v->OnAdImpressionRecorded) v->OnAdImpressionRecorded();
        // Micros are millionths, so 12000 is 0.012 dollars.
        if (v->OnAdPaid) v->OnAdPaid(kImpressionValueMicros, "USD");
    });
}

void DesktopAdsSdk::BeginFrame() {
    float now = engine.GetTime().unscaledTime;
    // Completions asked for while these run wait for a later frame, as they would on a phone.
    std::vector<Pending> due;
    // Requests not yet due move to the front and both groups keep their order. At 2.0, due times
    // 1.0, 3.0, 2.0 leave 3.0 waiting and run 1.0, then 2.0. The due ones leave pending first,
    // because their callbacks may add to it.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [now](const Pending& p) { return p.due > now; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    for (auto& p : due) p.run();

    // A negative selfAnswerSeconds turns self-answering off. With 2, a form shown at 10.0 is
    // answered in the first frame at 12.0 or later.
    if (formShown >= 0 && settings.selfAnswerSeconds >= 0 &&
        now - formShown >= settings.selfAnswerSeconds)
        screens->PressDefault();
    // A form waits for its answer: the back key never reaches the game, and dismisses only the
    // privacy options, which can be left as they are (their Close).
    if (formShown >= 0) {
        Input& input = engine.GetInput();
        bool back = input.BackPressed();
        input.ConsumeBack();
        if (back && screens->Showing() == "privacy") screens->PressDefault();
    }

    if (!playing) return;
    float elapsed = now - playStarted;
    // Captures only this, since the close button keeps it beyond this frame; the first check makes
    // a repeated call harmless. The time scale is restored before the closed event is queued, so
    // the game is running again when it hears of it.
    auto close = [this] {
        if (!playing) return;
        auto video = playing;
        playing.reset();
        screens->Hide();
        engine.GetTime().timeScale = pausedScale;
        After(0, [video] {
            if (video->OnAdFullScreenContentClosed) video->OnAdFullScreenContentClosed();
        });
    };
    // With a 10 second video, giving up comes at 5 seconds. In instant mode the length is 0, so it
    // comes at once and no reward is given.
    bool giveUp =
        settings.closeVideoEarly && elapsed >= settings.videoSeconds * kEarlyCloseFraction;
    // The back key closes a video, as it does on Android, with or without its reward; the game
    // behind it never sees that key.
    Input& input = engine.GetInput();
    bool back = input.BackPressed();
    input.ConsumeBack();
    // Tested before the reward, so a back key in the very frame the video reaches its end still
    // closes it unrewarded.
    if (!rewardGiven && (giveUp || back)) {
        close();
        return;
    }
    if (!rewardGiven && elapsed >= settings.videoSeconds) {
        rewardGiven = true;
        closeAppeared = now;
        if (playing->onReward) playing->onReward({1, "reward"});
        screens->ShowClose(close);
        // Leaves the closing to a later frame, so the reward and the close don't fall in the same
        // one.
        if (settings.instant) return;
    }
    screens->SetVideoSecondsLeft(settings.videoSeconds - elapsed);
    if (rewardGiven) {
        // Counted from when the close button appeared, not from the start of the video.
        bool selfClose =
            settings.selfAnswerSeconds >= 0 && now - closeAppeared >= settings.selfAnswerSeconds;
        if (settings.instant || selfClose || back) close();
    }
}

const std::string& DesktopAdsSdk::ScreenShowing() const {
    return screens->Showing();
}

}  // namespace sluice
