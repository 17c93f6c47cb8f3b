/*
 * Drives the game from its loading scene, build index 0, through the network check, consent and
 * the start of the ads SDK to the game scene, index 1. Tests that need a special condition change
 * fields of TestPlatform() and hand them to StartOnLoading, then step game.sim and read the scene
 * index, the ads counters and the captured log. Where the log matters, LogCapture is declared
 * before GameTest, so that it is already there for lines written while the game is built. The
 * consent file is the state that passes from one game to the next, so each test that sets one
 * works in its own temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellTest.h"
#include "game/core/Gamedata.h"
#include "game/shell/AdsBootstrap.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/PluginManager.h"
#include "game/shell/RewardedAdController.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

int SceneNumber(GameTest& game) {
    return game.GetScene().GetBuildIndex();
}

TEST(StartupRoadTest, ConsentComesFirstThenOneInitialisationThenTheGameSceneAndTheFirstVideo) {
    LogCapture log;
    GameTest game(StartOnLoading());
    // Frame by frame: the game scene may not open before the SDK reports itself started.
    bool sawComplete = false;
    // The flag is read before the frame is stepped, so when the loop ends on the scene change it
    // holds what the log said before that last frame. Read after the step, it would also accept a
    // completion logged in the same frame as the change. The limit of 120 frames ends the loop if
    // the scene never opens.
    for (int frame = 0; frame < 120 && SceneNumber(game) == 0; ++frame) {
        sawComplete = log.ContainsInfo("Ads SDK initialization complete.");
        game.sim.Frames(1);
    }
    ASSERT_EQ(SceneNumber(game), 1);
    EXPECT_TRUE(sawComplete) << "the game scene opened before the SDK completed";
    int consent = LineOf(log, "Gathering consent.");
    int init = LineOf(log, "Initializing the ads SDK.");
    // A found line has an index of at least 0. With consent known to be found, the next comparison
    // also fails if the initialisation line is missing and its index is negative.
    ASSERT_GE(consent, 0);
    EXPECT_LT(consent, init);
    int status = LineOf(log, "Consent status: Obtained");
    EXPECT_GE(status, 0);
    EXPECT_LT(status, init);
    EXPECT_TRUE(log.ContainsInfo("Adapter DesktopStandIn is Ready"));
    // Three more frames give a second initialisation or a second video request the chance to
    // appear before the counts are compared with 1.
    game.sim.Frames(3);
    EXPECT_EQ(Ads(game).InitializeCalls(), 1);
    EXPECT_EQ(Ads(game).LoadRequests(), 1);
    EXPECT_TRUE(PluginManager::Instance->rewardedAdController->IsAdReady);
    // The default is 0, so a 1 can only come from a stored value. The failed start further down
    // leaves the same key reading 0.
    EXPECT_EQ(game.engine.GetStore().GetInt("IsFirstOpen", 0), 1);
    // The services object came along; the loading screen did not.
    EXPECT_NE(PluginManager::Instance, nullptr);
    EXPECT_EQ(LoadingManager::Instance, nullptr);
    EXPECT_EQ(PluginManager::Instance->GetNode().GetScene(), &game.engine.GetPersistentScene());
}

TEST(StartupRoadTest, ConsentKnownFromAnEarlierRunStillStartsTheSdkAndTheGameOnce) {
    // The process id keeps test processes running side by side out of each other's directory, and
    // the removal below clears what an earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() /
               ("sluice-consent-known-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game is built.
    std::ofstream(dir / "ads-consent") << "personalised\n";
    PlatformSettings platform = TestPlatform();
    platform.ads.consentFile = (dir / "ads-consent").string();
    LogCapture log;
    GameTest game(StartOnLoading(platform));
    game.sim.Advance(1);
    EXPECT_EQ(SceneNumber(game), 1);
    EXPECT_EQ(Ads(game).InitializeCalls(), 1);
    EXPECT_EQ(log.Count("Ads SDK initialization complete."), 1);
    EXPECT_EQ(Ads(game).LoadRequests(), 1);
    std::filesystem::remove_all(dir);
}

TEST(StartupRoadTest, TheConsentFormWaitsForThePlayerAndRemembersTheChoice) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sluice-consent-form-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlatformSettings platform = TestPlatform();
    // Without instant answers the form stays up until a button is pressed. The four seconds below
    // are far more than the 0.2 s of latency, so a scene still at 0 shows that the start waits for
    // the player and not for a delay.
    platform.ads.instant = false;
    platform.ads.latencySeconds = 0.2f;
    platform.ads.consentFile = (dir / "ads-consent").string();
    {
        // The inner block destroys this game before the file is read and before the second game is
        // built, so the second one can learn the choice only from the file.
        GameTest game(StartOnLoading(platform));
        game.sim.Advance(4);
        EXPECT_EQ(Ads(game).ScreenShowing(), "consent");
        EXPECT_EQ(Ads(game).InitializeCalls(), 0);
        EXPECT_EQ(SceneNumber(game), 0);
        ASSERT_TRUE(PressButton(game, "AdsConsentNo"));
        game.sim.Advance(1.5f);
        EXPECT_EQ(Ads(game).ScreenShowing(), "");
        EXPECT_EQ(SceneNumber(game), 1);
    }
    std::string stored;
    std::ifstream(dir / "ads-consent") >> stored;
    EXPECT_EQ(stored, "non-personalised");
    // The next start asks nothing.
    GameTest again(StartOnLoading(platform));
    // No button is pressed in this run. It gets the same 1.5 s that the first needed after its
    // answer, so reaching scene 1 shows that no form held it up.
    again.sim.Advance(1.5f);
    EXPECT_EQ(Ads(again).ScreenShowing(), "");
    EXPECT_EQ(again.GetScene().GetBuildIndex(), 1);
    std::filesystem::remove_all(dir);
}

TEST(StartupRoadTest, OfflineThePopupShowsAndTryAgainReloadsTheLoadingScene) {
    PlatformSettings platform = TestPlatform();
    platform.device.network = Device::Network::NotReachable;
    LogCapture log;
    GameTest game(StartOnLoading(platform));
    game.sim.Advance(3);
    EXPECT_EQ(SceneNumber(game), 0);
    EXPECT_TRUE(game.Shown("NoInternetPopup"));
    EXPECT_EQ(Ads(game).InitializeCalls(), 0);
    // Offline, the road stops ahead of the consent step, not just ahead of the SDK.
    EXPECT_FALSE(log.ContainsInfo("Gathering consent."));
    EXPECT_EQ(game.Summary()["panel"], "no_internet");

    // Still offline: the loading scene comes back with its popup.
    PluginManager* first = PluginManager::Instance;
    ASSERT_TRUE(PressButton(game, "TryAgain"));
    game.sim.Frames(2);
    // A different address shows that the reload built a new PluginManager. The old pointer is only
    // compared, since its object may be gone by now.
    EXPECT_NE(PluginManager::Instance, first);
    EXPECT_TRUE(game.Shown("NoInternetPopup"));

    // Back online, the retry goes all the way.
    Device::Settings online = platform.device;
    online.network = Device::Network::Reachable;
    // The Device plugin is replaced in the running engine, so the network returns without a new
    // game. The settings are a copy, and platform.device itself stays offline.
    game.engine.SetPlugin(std::make_unique<Device>(online));
    ASSERT_TRUE(PressButton(game, "TryAgain"));
    game.sim.Advance(1);
    EXPECT_EQ(SceneNumber(game), 1);
    EXPECT_EQ(Ads(game).InitializeCalls(), 1);
}

// A first start with no network: the popup lets the player in without videos, the video
// buttons say why they are grey, and the SDK starts by itself once the network is back.
TEST(StartupRoadTest, OfflineTheGameIsPlayedWithoutVideosUntilTheNetworkReturns) {
    PlatformSettings platform = TestPlatform();
    platform.device.network = Device::Network::NotReachable;
    LogCapture log;
    GameTest game(StartOnLoading(platform));
    game.sim.Advance(1);
    ASSERT_TRUE(game.Shown("NoInternetPopup"));
    ASSERT_TRUE(PressButton(game, "PlayOffline"));
    // Leaving the popup opens the game scene although the SDK has not been started, which the zero
    // initialisation calls below confirm.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return SceneNumber(game) == 1; }, 3));
    game.sim.Frames(2);
    EXPECT_EQ(Ads(game).InitializeCalls(), 0);
    EXPECT_TRUE(log.ContainsInfo("No network: the game runs without videos until it comes back."));
    EXPECT_EQ(game.Summary()["panel"], "home");

    // Play: a level runs and is won without any video.
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "in-level");
    ASSERT_TRUE(PressButton(game, "SkipLevel")) << "the grey button still answers a press";
    Node* note = FindAnywhere(game, "NoVideoNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetComponentInChildren<Text>()->GetText(),
              "Videos need the internet. Connect and try again.");
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0) << "nothing is skipped";

    Device::Settings online = platform.device;
    online.network = Device::Network::Reachable;
    game.engine.SetPlugin(std::make_unique<Device>(online));
    // Nothing is pressed here: within eight seconds the game has to notice the network by itself,
    // start the SDK and load a video.
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return PluginManager::Instance->rewardedAdController->IsAdReady; }, 8));
    EXPECT_TRUE(log.ContainsInfo("The network is back: starting the ads SDK."));
    EXPECT_EQ(Ads(game).InitializeCalls(), 1);
    EXPECT_EQ(SceneNumber(game), 1) << "the level in play stays";
    EXPECT_TRUE(FindAnywhere(game, "SkipLevel")->GetComponent<Button>()->IsInteractable());
}

TEST(StartupRoadTest, AFailedInitialisationIsLoggedAndTheGameRunsWithoutVideos) {
    PlatformSettings platform = TestPlatform();
    platform.ads.failInitialization = true;
    LogCapture log;
    GameTest game(StartOnLoading(platform));
    game.sim.Advance(1);
    EXPECT_TRUE(log.ContainsError("Ads SDK initialization failed."));
    EXPECT_EQ(SceneNumber(game), 1);
    // With no SDK running no video may be requested, yet the scene above has still opened.
    EXPECT_EQ(Ads(game).LoadRequests(), 0);
    EXPECT_FALSE(PluginManager::Instance->rewardedAdController->IsAdReady);
    EXPECT_EQ(game.engine.GetStore().GetInt("IsFirstOpen", 0), 0);
}

TEST(StartupRoadTest, TheHeadlessRunWithNobodyAtTheScreenAnswersTheFormItself) {
    PlatformSettings platform = TestPlatform();
    platform.ads.instant = false;
    platform.ads.selfAnswerSeconds = 1.5f;
    GameTest game(StartOnLoading(platform));
    // One second is short of the 1.5 s after which the form answers itself, so it is still up.
    // Three more seconds make four in all, enough for the answer, the SDK start and the scene
    // change.
    game.sim.Advance(1);
    EXPECT_EQ(game.Summary()["panel"], "consent");
    game.sim.Advance(3);
    EXPECT_EQ(SceneNumber(game), 1);
}

TEST(StartupRoadTest, AnUnreadableStoredConsentIsReportedAndAskedAgain) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sluice-consent-garbled-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The content is neither of the two words that the other tests store, so it cannot count as a
    // choice.
    std::ofstream(dir / "ads-consent") << "\x01\x02 maybe\n";
    PlatformSettings platform = TestPlatform();
    platform.ads.consentFile = (dir / "ads-consent").string();
    LogCapture log;
    GameTest game(StartOnLoading(platform));
    game.sim.Advance(1);
    EXPECT_GE(LineOf(log, "is unreadable; asking again."), 0);
    EXPECT_EQ(SceneNumber(game), 1);
    std::string stored;
    std::ifstream(dir / "ads-consent") >> stored;
    // The platform answers instantly here, so the repeated question needs no button press and the
    // stored file ends up with a usable word again.
    EXPECT_EQ(stored, "personalised") << "the new answer replaces the garbled one";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sluice::test
