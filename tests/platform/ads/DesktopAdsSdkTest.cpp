/*
 * Drives the desktop ad SDK inside a real engine, frame by frame, and checks when its callbacks
 * arrive and what they carry. The Fixture hands the SDK to the engine as its ads plugin and
 * shortens the delays: an answer takes 0.1 s and a video lasts 1 s. Frames pass only through Run,
 * so a test asks for something, runs past the delay and then reads what the callback stored.
 * Initialisation has to be answered before a load can give an ad, and the ad has to be loaded
 * before it is shown.
 */
#include <gtest/gtest.h>

#include "platform/ads/DesktopAdsSdk.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace sluice::test {
namespace {

constexpr const char* kUnit = "ca-app-pub-3940256099942544/5224354917";

struct Fixture {
    explicit Fixture(DesktopAdsSdk::Settings settings = Quick()) {
        // Ownership goes to the engine here; sdk only borrows the plugin back and is valid as long
        // as the engine is.
        engine.SetPlugin<AdsSdk>(std::make_unique<DesktopAdsSdk>(engine, settings));
        sdk = static_cast<DesktopAdsSdk*>(engine.FindPlugin<AdsSdk>());
    }
    static DesktopAdsSdk::Settings Quick() {
        DesktopAdsSdk::Settings s;
        s.latencySeconds = 0.1f;
        s.videoSeconds = 1;
        return s;
    }
    void Run(float seconds) {
        // Rounds to the nearest whole number of frames: 0.05 s gives 3 and 0.1 s gives 6. Without
        // the 0.5 a product just below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
    }
    std::shared_ptr<RewardedAd> Load(const std::string& unit, std::optional<AdError>* error) {
        std::shared_ptr<RewardedAd> got;
        sdk->LoadRewardedAd(unit, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            got = std::move(ad);
            *error = std::move(e);
        });
        // The callback writes through references to got and error, so it has to run before this
        // method returns. 12 frames are twice the 0.1 s latency.
        Run(0.2f);
        return got;
    }
    void Start() {
        sdk->Initialize([](const AdsSdk::InitializationStatus*) {});
        Run(0.2f);
    }
    Engine engine{EngineConfig{}, nullptr};
    DesktopAdsSdk* sdk = nullptr;
};

TEST(DesktopAdsSdkTest, CompletionsArriveAfterTheLatencyOnALaterFrameNeverInsideTheCall) {
    Fixture f;
    bool done = false;
    f.sdk->Initialize([&](const AdsSdk::InitializationStatus* status) {
        done = true;
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->adapters.at("DesktopStandIn"), "Ready");
    });
    EXPECT_FALSE(done);
    f.Run(0.05f);
    EXPECT_FALSE(done);
    // 3 + 6 frames make 0.15 s, now past the latency.
    f.Run(0.1f);
    EXPECT_TRUE(done);
}

TEST(DesktopAdsSdkTest, LoadsFailBeforeInitialisationWithABadUnitOrWithNoFill) {
    struct Case {
        const char* name;
        bool start, noFill;
        std::string unit, error;
    };
    // Each failing case breaks one condition only, so its message can come from no other check. An
    // empty expected error means that an ad must arrive.
    for (const Case& c :
         {Case{"not started", false, false, kUnit, "The SDK is not initialised."},
          Case{"bad unit", true, false, "my-unit", "Invalid ad unit ID."},
          Case{"no fill", true, true, kUnit, "No fill."}, Case{"filled", true, false, kUnit, ""}}) {
        auto settings = Fixture::Quick();
        settings.noFill = c.noFill;
        Fixture f(settings);
        if (c.start) f.Start();
        std::optional<AdError> error;
        auto ad = f.Load(c.unit, &error);
        EXPECT_EQ(error ? error->message : "", c.error) << c.name;
        EXPECT_EQ(ad != nullptr, c.error.empty()) << c.name;
    }
}

TEST(DesktopAdsSdkTest, AVideoPausesTheGameAndTheBackKeyBeforeTheRewardGrantsNothing) {
    Fixture f;
    f.Start();
    std::optional<AdError> error;
    auto ad = f.Load(kUnit, &error);
    ASSERT_TRUE(ad);
    bool rewarded = false, closed = false;
    ad->OnAdFullScreenContentClosed = [&] { closed = true; };
    ad->Show([&](const RewardedAd::Reward&) { rewarded = true; });
    // Half of the 1 s video: it is on screen and the reward is not yet due.
    f.Run(0.5f);
    EXPECT_EQ(f.sdk->ScreenShowing(), "video");
    EXPECT_EQ(f.engine.GetTime().timeScale, 0);
    f.engine.GetInput().QueueBack();
    f.Run(0.1f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(f.sdk->ScreenShowing(), "");
    EXPECT_EQ(f.engine.GetTime().timeScale, 1);
    EXPECT_FALSE(ad->CanShowAd()) << "a video plays once";
    std::string failed;
    ad->OnAdFullScreenContentFailed = [&](const AdError& e) { failed = e.message; };
    ad->Show([](const RewardedAd::Reward&) {});
    f.Run(0.1f);
    EXPECT_EQ(failed, "The ad has already been shown.");
}

TEST(DesktopAdsSdkTest, TheRewardComesAtTheEndOfTheVideoAndTheCloseButtonAfterIt) {
    auto settings = Fixture::Quick();
    settings.selfAnswerSeconds = 0.5f;
    Fixture f(settings);
    f.Start();
    std::optional<AdError> error;
    auto ad = f.Load(kUnit, &error);
    ASSERT_TRUE(ad);
    bool rewarded = false, closed = false;
    ad->OnAdFullScreenContentClosed = [&] { closed = true; };
    ad->Show([&](const RewardedAd::Reward& r) {
        rewarded = true;
        EXPECT_EQ(r.amount, 1);
    });
    // 54 frames, 0.9 s: just short of the video's end. The next 12 frames lead to 1.1 s, past it.
    f.Run(0.9f);
    EXPECT_FALSE(rewarded);
    f.Run(0.2f);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(closed) << "the player closes the video, not the reward";
    // No back key is queued here. By 1.7 s the 0.5 s of selfAnswerSeconds have passed since the
    // video's end, and the video closes by itself.
    f.Run(0.6f);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace sluice::test
