#include <gtest/gtest.h>

#include "ShellTest.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/shell/PluginManager.h"
#include "game/shell/RewardedAdController.h"
#include "game/shell/RewardedAdReferences.h"
#include "game/truck/TruckManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sluice::test {
namespace {

// Missing references or an empty list count as not interactive, so the loop cannot succeed without
// having checked a button.
bool ButtonsInteractive() {
    auto* refs = RewardedAdReferences::Instance;
    if (!refs || refs->rewardedAdButtons.empty()) return false;
    for (Button* b : refs->rewardedAdButtons)
        if (!b->interactable) return false;
    return true;
}

// Reads -1 for an absent key, which keeps it apart from a stored 0.
int Key(GameTest& game, const std::string& key) {
    return game.engine.GetStore().GetInt(key, -1);
}

TEST(RewardedAdsTest, AWatchedSkipVideoLeavesTheLevelAsAFirstFinishWould) {
    LogCapture log;
    ThroughLoading run;
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    EXPECT_TRUE(ButtonsInteractive()) << "a video was ready when the scene opened";
    PressToPlay(game);
    ASSERT_TRUE(PressButton(game, "SkipLevel"));
    game.sim.Frames(4);
    EXPECT_TRUE(log.ContainsInfo("Showing rewarded ad."));
    EXPECT_TRUE(log.ContainsInfo("Rewarded ad granted a reward: 1 reward"));
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0) << "the next level waits a second";
    // Together with the four frames above this passes the one-second delay, so the level index may
    // now have moved on.
    game.sim.Advance(1.2f);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 1);
    EXPECT_EQ(Key(game, "status_level0"), 1);
    EXPECT_EQ(Key(game, "totalLevelCount"), 1);
    EXPECT_EQ(Key(game, "LevelSkipAdWatched"), 0);
    EXPECT_EQ(Key(game, "rating_level_0"), 0) << "a skipped level keeps its rating";
    // The next video was asked for after the close, and a skip is no level end.
    EXPECT_EQ(Ads(game).LoadRequests(), 2);
    for (const std::string& line : Analytics(game).Sent())
        EXPECT_EQ(line.find("level_end"), std::string::npos) << line;
}

TEST(RewardedAdsTest, NoRewardForAVideoClosedEarlyOrNeverFilled) {
    struct Case {
        const char* name;
        bool closeEarly, noFill;
    };
    for (Case c : {Case{"closed early", true, false}, Case{"no fill", false, true}}) {
        SCOPED_TRACE(c.name);
        PlatformSettings platform = TestPlatform();
        platform.ads.closeVideoEarly = c.closeEarly;
        platform.ads.noFill = c.noFill;
        LogCapture log;
        ThroughLoading run("", 0, {}, platform);
        GameTest& game = run.game;
        EXPECT_EQ(ButtonsInteractive(), !c.noFill);
        PressToPlay(game);
        // The result is not asserted, as without a video the press is not meant to do anything.
        PressButton(game, "SkipLevel");
        // Twice the delay before a level change, so a reward granted by mistake would have shown
        // up in the index by now.
        game.sim.Advance(2);
        EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
        EXPECT_EQ(Key(game, "status_level0"), 0);
        EXPECT_FALSE(log.ContainsInfo("Rewarded ad granted a reward"));
        if (c.noFill) {
            EXPECT_TRUE(
                log.ContainsError("Rewarded ad failed to load an ad with error : No fill."));
            EXPECT_FALSE(log.ContainsInfo("Showing rewarded ad."));
        } else {
            EXPECT_TRUE(log.ContainsInfo("Rewarded ad full screen content closed."));
            EXPECT_EQ(Ads(game).LoadRequests(), 2) << "a closed video is followed by the next";
        }
    }
}

TEST(RewardedAdsTest, WhileTheNextVideoLoadsTheButtonsStayOnAndAPressGrantsNothing) {
    PlatformSettings platform = TestPlatform();
    platform.ads.instant = false;
    // Ads are not instant here, so a consent form would stand in the way until someone answered
    // it.
    platform.ads.consentRequired = false;
    platform.ads.latencySeconds = 0.1f;
    platform.ads.videoSeconds = 0.4f;
    platform.ads.closeVideoEarly = true;
    LogCapture log;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    game.sim.Advance(0.5f);
    ASSERT_TRUE(ButtonsInteractive());
    PressToPlay(game);
    PressButton(game, "SkipLevel");
    EXPECT_EQ(game.Summary()["panel"], "video");
    // Stops as soon as the close is logged, inside the 0.1 seconds the next video needs to load.
    // That is the short state this test is about: no video ready, yet the buttons are on.
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return log.ContainsInfo("Rewarded ad full screen content closed."); }, 3));
    EXPECT_FALSE(PluginManager::Instance->rewardedAdController->IsAdReady);
    EXPECT_TRUE(ButtonsInteractive());
    // Drops the first video's lines, so the check for a shown ad below concerns only the second
    // press.
    log.Clear();
    PressButton(game, "SkipLevel");
    EXPECT_TRUE(log.ContainsError("Rewarded ad is not ready yet."));
    EXPECT_FALSE(log.ContainsInfo("Showing rewarded ad."));
    game.sim.Advance(1.5f);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
}

TEST(RewardedAdsTest, TheFreeStarRaisesTheRunToThreeAndTheStoredRatingAndTotalFollow) {
    // Water in through-star credits a single star, so ending at 3 shows that the reward raises the
    // rating to the full count and does not just add one.
    for (const char* level : {"through-star", "two-stars"}) {
        SCOPED_TRACE(level);
        ThroughLoading run(level, 0, {{"gameStart", 1}});
        ASSERT_TRUE(run.up);
        GameTest& game = run.game;
        auto* truck = TruckManager::instance;
        // The offer waits on the completed card, not only the seconds before it.
        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 20));
        game.sim.Advance(1);
        ASSERT_TRUE(game.Shown("StarReward"));
        ASSERT_TRUE(PressButton(game, "StarReward"));
        game.sim.Frames(4);
        EXPECT_EQ(truck->newLevelStarRating, 3);
        EXPECT_EQ(Key(game, "rating_level_0"), 3);
        EXPECT_EQ(Key(game, "starCount"), 3);
        EXPECT_FALSE(game.Shown("StarReward"));
        int bigStars = 0;
        // The bool adds as 0 or 1, so the sum is the number of big stars whose image is enabled.
        for (Node* star : truck->bigStarts) bigStars += star->GetComponent<Image>()->IsEnabled();
        EXPECT_EQ(bigStars, 3);
    }
}

TEST(RewardedAdsTest, NextWaitsASecondAndRestartReloadsAtOnce) {
    ThroughLoading run("through-star", 0, {{"gameStart", 1}});
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 20));
    game.sim.Advance(0.5f);
    PressButton(game, "Next");
    // The index is read on both sides of the one-second mark: 0.8 seconds after the press, and
    // again at about 1.2.
    game.sim.Advance(0.8f);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
    game.sim.Advance(0.4f);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 1);

    // Restart during play: the same level comes back on the next frame, nothing written.
    PressToPlay(game);
    // The old scene's node is kept so that a different address under the same name shows the
    // reload.
    Node* before = game.Find("Manager");
    ASSERT_TRUE(PressButton(game, "Restart"));
    game.sim.Frames(1);
    EXPECT_NE(game.Find("Manager"), before);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 1);
}

TEST(RewardedAdsTest, AWatchedHintVideoShowsTheLevelsHintAndHidesItsButton) {
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "watched");
        PlatformSettings platform = TestPlatform();
        platform.ads.closeVideoEarly = closeEarly;
        // Level index 3 is used because this test needs a level that has a hint object, which the
        // assertion below confirms.
        ThroughLoading run("", 3, {{"gameStart", 1}}, platform);
        ASSERT_TRUE(run.up);
        GameTest& game = run.game;
        Node* hint = LevelManager::instance->currentLevelHintObj;
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->IsActiveInHierarchy());
        PressToPlay(game);
        ASSERT_TRUE(PressButton(game, "HintButton"));
        game.sim.Frames(4);
        EXPECT_EQ(hint->IsActiveInHierarchy(), !closeEarly);
        EXPECT_EQ(game.Shown("HintButton"), closeEarly);
        // Compared as a truth value, since an unwatched video only has to leave the key at
        // something other than the watched value.
        EXPECT_EQ(Key(game, "HintADWatched") == 1, !closeEarly);
        EXPECT_EQ(Key(game, "HintADLevel") == 3, !closeEarly);
    }
}

TEST(RewardedAdsTest, ASceneOpenedBeforeAnyVideoTurnsItsButtonsOnWhenOneArrives) {
    PlatformSettings platform = TestPlatform();
    platform.ads.instant = false;
    platform.ads.consentRequired = false;
    // Long enough for the game scene to open before the first video arrives, so the buttons must
    // be switched on later, by the arrival itself.
    platform.ads.latencySeconds = 0.3f;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    EXPECT_FALSE(ButtonsInteractive()) << "the first video is still on its way";
    game.sim.Advance(0.5f);
    EXPECT_TRUE(ButtonsInteractive());
}

TEST(RewardedAdsTest, TheBackKeyClosesAVideoWithoutItsRewardAndNeverReachesTheGame) {
    PlatformSettings platform = TestPlatform();
    platform.ads.instant = false;
    platform.ads.consentRequired = false;
    platform.ads.latencySeconds = 0.1f;
    platform.ads.videoSeconds = 3;
    LogCapture log;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    game.sim.Advance(0.5f);
    PressToPlay(game);
    ASSERT_TRUE(PressButton(game, "SkipLevel"));
    // One second into a three-second video. With the 1.5 seconds after the back key that makes
    // about 2.5, so the video cannot have ended by itself, while a wrongly granted skip would have
    // had time to change the level.
    game.sim.Advance(1);
    ASSERT_EQ(game.Summary()["panel"], "video");
    game.sim.Back();
    game.sim.Advance(1.5f);
    EXPECT_NE(game.Summary()["panel"], "video");
    EXPECT_FALSE(game.Shown("SettingsPanel")) << "the back key was the video's";
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
    EXPECT_FALSE(log.ContainsInfo("Rewarded ad granted a reward: 1 reward"));
    EXPECT_EQ(game.engine.GetTime().timeScale, 1) << "the game runs again";
}

}  // namespace
}  // namespace sluice::test
