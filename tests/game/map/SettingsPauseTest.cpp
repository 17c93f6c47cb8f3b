/*
 * Checks what stops and what goes on when a level is paused, and what the hint and free-star
 * rewards change. Pausing is read from three places that have to agree: the panel in the summary,
 * the engine's timeScale and LevelManager's canDig. Rewards are set off by calling their callbacks
 * inside a frame with CallInFrame, in place of a video. Their effects are then followed through
 * the store and, after a restart, into the reloaded scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/shell/RewardedAdReferences.h"
#include "game/truck/TruckManager.h"

namespace sluice::test {
namespace {

// The positions are compared exactly and in the order found, so one drop that moves, appears or
// goes makes two lists differ.
std::vector<Vec3> WaterPositions(GameTest& game) {
    std::vector<Vec3> out;
    for (Node* n : game.GetScene().FindGameObjectsWithTag("Metaball_liquid"))
        out.push_back(n->GetPosition());
    return out;
}

Vec2 Sand(GameTest& game) {
    return game.ScreenOf({-3, 0, 0});
}

TEST(SettingsPauseTest, TheSettingsPanelFreezesLiquidTweensAndTheIdleClockAndStopsDigging) {
    GameTest game(Player("sealed", 0, {{"theme", 2}}));
    game.sim.Frames(2);
    game.sim.Tap(Sand(game));  // play starts; the idle clock runs from here
    game.sim.Advance(0.3f);

    ASSERT_TRUE(Press(game, "Settings"));
    EXPECT_EQ(game.Summary()["panel"], "settings");
    EXPECT_EQ(game.engine.GetTime().timeScale, 0);
    EXPECT_FALSE(LevelManager::instance->canDig);
    auto water = WaterPositions(game);
    float gameTime = game.engine.GetTime().time;
    // The simulator runs on for 20 seconds while game time stands still. In play, a level left
    // alone has failed after 15.5 seconds, so a running idle clock would show the failed panel by
    // now.
    game.sim.Advance(20);  // longer than the idle time-out
    EXPECT_EQ(WaterPositions(game), water);
    EXPECT_FLOAT_EQ(game.engine.GetTime().time, gameTime);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));

    ASSERT_TRUE(Press(game, "SettingsClose"));
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);
    EXPECT_TRUE(LevelManager::instance->canDig);
    game.sim.Advance(1);
    EXPECT_EQ(game.Summary()["panel"], "in-level");
}

TEST(SettingsPauseTest,
     TheBackKeyOpensAndClosesTheSettingsBeforeAndInPlayAndLeavesTheEndPanelsAlone) {
    GameTest game(Player("sealed", 0));
    game.sim.Frames(2);
    // Before the first touch the back key pauses as it does in play.
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "settings");
    EXPECT_EQ(game.engine.GetTime().timeScale, 0);
    game.sim.Back();
    game.sim.Frames(2);
    // Closing returns to the panel the settings were opened over: home before the first touch,
    // in-level once play has begun.
    EXPECT_EQ(game.Summary()["panel"], "home");
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);
    EXPECT_TRUE(LevelManager::instance->canDig);

    game.sim.Tap(Sand(game));
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "settings");
    EXPECT_EQ(game.engine.GetTime().timeScale, 0);
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "in-level");
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);

    // On the failed panel the back key changes nothing either.
    game.sim.Advance(15.5f);
    // Left untouched for 15.5 seconds the level fails by itself, which brings up the panel this
    // part needs.
    ASSERT_EQ(game.Summary()["panel"], "failed");
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "failed");
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);
}

// The gear opens the settings before play as well; the back key then closes them, as the close
// button does, instead of reopening them at once.
TEST(SettingsPauseTest, TheBackKeyClosesTheSettingsOpenedFromTheHomePanel) {
    GameTest game(Player("sealed", 0));
    game.sim.Frames(2);
    ASSERT_TRUE(Press(game, "Settings"));
    ASSERT_EQ(game.Summary()["panel"], "settings");
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(game.Summary()["panel"], "home");
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);
    EXPECT_TRUE(LevelManager::instance->canDig);
}

TEST(SettingsPauseTest, TheHintRewardShowsTheLevelsHintAndHidesItsButtonForThisLevel) {
    GameTest game(Player("theme-two", 10));
    game.sim.Frames(2);
    game.sim.Tap(Sand(game));
    Node* hint = LevelManager::instance->currentLevelHintObj;
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsActiveSelf());
    // The hint button asks for a video; its reward ends here.
    CallInFrame(game, [] { RewardedAdReferences::Instance->ShowHintback(); });
    EXPECT_TRUE(hint->IsActiveSelf());
    EXPECT_FALSE(game.Shown("HintButton"));
    EXPECT_EQ(Key(game, "HintADWatched"), 1);
    // The watched flag is stored together with the level index it was paid for, which lets the
    // game tell this level from another when it loads.
    EXPECT_EQ(Key(game, "HintADLevel"), 10);

    // Played again, the level keeps the hint that was paid for.
    ASSERT_TRUE(Press(game, "Restart"));
    game.sim.Frames(2);
    // The hint is fetched again because the node held above belongs to the scene before the
    // restart.
    EXPECT_TRUE(LevelManager::instance->currentLevelHintObj->IsActiveSelf());
    EXPECT_FALSE(UIManager::instance->HintButton->IsActiveSelf());
}

TEST(SettingsPauseTest, TheDotsFillOverOneAndAHalfSecondsThenFade) {
    GameTest game(Player("sealed", 0));
    game.sim.Frames(2);
    Image* dots = UIManager::instance->dotsFill;
    CallInFrame(game, [] {
        UIManager::instance->SetAlpha();
        UIManager::instance->PlayDotsAnimation();
    });
    game.sim.Advance(0.75f);
    // Half of the 1.5 seconds gives a fill of 0.5. The tolerance of 0.05 equals 0.075 seconds of
    // filling, room for the frames not falling exactly on the moment.
    EXPECT_NEAR(dots->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(dots->color.a, 1);
    // 0.75 + 0.8 = 1.55 seconds, just past the end of the fill, when the dots are full and already
    // invisible.
    game.sim.Advance(0.8f);
    EXPECT_FLOAT_EQ(dots->fillAmount, 1);
    EXPECT_EQ(dots->color.a, 0);
    CallInFrame(game, [] { UIManager::instance->SetAlpha(); });
    EXPECT_EQ(dots->color.a, 1);
}

TEST(SettingsPauseTest, AnotherLevelForgetsTheHintWatched) {
    // The hint was watched for index 10 but index 9 is opened. The flag is then set to 0 and not
    // removed, since a missing key would read as -1.
    GameTest game(Player("theme-two", 9, {{"HintADWatched", 1}, {"HintADLevel", 10}}));
    game.sim.Frames(2);
    EXPECT_EQ(Key(game, "HintADWatched"), 0);
}

TEST(SettingsPauseTest, TheFreeStarsShowOnTheMapAndTheCompletedPanelOffersRestart) {
    GameTest game(Player("two-stars", 0));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("StarReward"); }, 30));
    // The free-star offer's video ends in this reward.
    CallInFrame(game, [] { RewardedAdReferences::Instance->FreeStarCallback(); });
    EXPECT_EQ(TruckManager::instance->newLevelStarRating, 3);
    EXPECT_EQ(Key(game, "rating_level_0"), 3);
    EXPECT_FALSE(game.Shown("StarReward"));
    // The map entry takes the new rating at once, without a reload, although the level is still
    // being played.
    EXPECT_EQ(Entry(0).stars->sprite, "map_stars_3");

    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 30));
    game.sim.Advance(1);
    ReloadMarker marker(game);
    ASSERT_TRUE(Press(game, "Restart"));
    game.sim.Frames(1);
    EXPECT_TRUE(marker.Reloaded());
    // Restart stays on index 0 even though the level has been completed; only going on would move
    // the stored level.
    EXPECT_EQ(Key(game, "Level"), 0);
}

}  // namespace
}  // namespace sluice::test
