/*
 * Plays whole simulated games to check when the tutorial, home, in-level, failed and completed
 * panels come and go. Each test builds a GameTest from a level and its stored values, moves it on
 * through game.sim with frames, seconds and touches, then reads nodes by name, the summary or the
 * managers' static instances. Time passes only when a test advances it, so the fifteen-second idle
 * limit can be checked just short of the mark and just past it. A GameTest has to outlive every
 * read of those instances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/truck/TruckManager.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// Same rotation, whichever sign the quaternion carries.
bool SameRotation(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q turn a body alike. The identity against itself gives 1 and against its negation -1; the
    // inner fabs folds both to 1, so both pass. Quaternions of another length would break the
    // measure.
    float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    return std::fabs(std::fabs(dot) - 1) < 1e-5f;
}

// A point of open sand, away from the water and every control.
Vec2 Sand(GameTest& game) {
    return game.ScreenOf({-3, 0, 0});
}

TEST(ManagerTest, LevelContentIsCreatedBeforeAnyFirstFrameWhichTiltsTheSand) {
    GameTest game(StartOn("through-star"));
    // Still before the first frame: the level and its components already exist.
    ASSERT_NE(LevelManager::instance, nullptr);
    // A reference to the manager's own list, so the check after the first frame reads the same
    // piece once it has been turned.
    const auto& sand = LevelManager::instance->currentLevelSandTerrain;
    ASSERT_EQ(sand.size(), 1u);
    EXPECT_TRUE(SameRotation(sand[0]->localRotation, Quat{}));
    auto* spawner = game.Get<LiquidSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->Particles().size(), 160u);
    // The truck link is still empty here and filled after one frame, so code that runs before the
    // first frame can't go through TM.
    EXPECT_EQ(Manager::instance->TM, nullptr);

    game.sim.Frames(1);
    float tilt = Manager::instance->sandRotation;
    EXPECT_NE(tilt, 0.0f) << "the scene tilts its sand";
    // The expected angle is read from the manager, not written here. The check against zero above
    // keeps this from passing on sand that was never turned.
    EXPECT_TRUE(SameRotation(sand[0]->localRotation, Quat::Euler(tilt, 0, 0)));
    EXPECT_EQ(Manager::instance->TM, game.Get<TruckManager>());
}

TEST(ManagerTest, CaptionsShowTheLevelNumberAndTheTutorialOnlyOnTheFirstLevel) {
    struct Case {
        int index;
        const char* caption;
        bool tutorial;
    };
    // The index counts from zero and the caption from one: 0 reads LEVEL 1 and 9 reads LEVEL 10.
    // Three separate texts must agree on it.
    for (Case c : {Case{0, "LEVEL 1", true}, Case{9, "LEVEL 10", false}}) {
        SCOPED_TRACE(c.caption);
        GameTest game(StartOn("tags", c.index));
        game.sim.Frames(1);
        EXPECT_EQ(Manager::instance->currentevelIndexText->GetText(), c.caption);
        EXPECT_EQ(LevelManager::instance->InGameLevelText->GetText(), c.caption);
        EXPECT_EQ(TruckManager::instance->levelIndexText->GetText(), c.caption);
        EXPECT_EQ(game.Shown("Tutorial"), c.tutorial);
        EXPECT_TRUE(game.Shown("HomePanel"));
        EXPECT_FALSE(game.Shown("InLevelPanel"));
    }
}

TEST(ManagerTest, FirstPressOnAControlHidesTheTutorialButPlayStartsOutsideTheControls) {
    GameTest game(StartOn("sealed"));
    game.sim.Frames(2);
    ASSERT_TRUE(game.Shown("Tutorial"));
    ASSERT_FALSE(Gamedata::IsGameStarted());

    // Press leaves the finger down, so the checks that follow prove that the touch itself hides
    // the tutorial and marks the game as started, before any release. The home panel stays,
    // because a control took the press.
    game.sim.Press(CenterOnScreen(game, "Settings"));
    game.sim.Frames(1);
    EXPECT_FALSE(game.Shown("Tutorial"));
    EXPECT_TRUE(Gamedata::IsGameStarted());
    EXPECT_TRUE(game.Shown("HomePanel"));
    EXPECT_FALSE(game.Shown("InLevelPanel"));
    game.sim.Release();
    game.sim.Frames(5);
    EXPECT_TRUE(game.Shown("HomePanel"));
    game.sim.Tap(CenterOnScreen(game, "SettingsClose"));  // the gear opened the settings
    EXPECT_TRUE(game.Shown("HomePanel"));

    // The settings are closed by now, and this is the first press outside the controls. It alone
    // swaps the home panel for the in-level one.
    game.sim.Press(Sand(game));
    game.sim.Frames(1);
    EXPECT_FALSE(game.Shown("HomePanel"));
    EXPECT_TRUE(game.Shown("InLevelPanel"));
    EXPECT_EQ(game.Summary()["panel"], "in-level");
}

TEST(ManagerTest, FirstPressOnTheSandHidesTutorialAndHomePanelAtOnce) {
    GameTest game(StartOn("sealed"));
    game.sim.Frames(2);
    game.sim.Press(Sand(game));
    game.sim.Frames(1);
    EXPECT_FALSE(game.Shown("Tutorial"));
    EXPECT_FALSE(game.Shown("HomePanel"));
    EXPECT_TRUE(game.Shown("InLevelPanel"));
    EXPECT_TRUE(Gamedata::IsGameStarted());
}

// The sealed level never fills the truck: only the idle clock can end it.
GameStart Started() {
    // Storing gameStart beforehand gives a player who has played before. A plain StartOn("sealed")
    // gives one who has never touched the game.
    return StartOn("sealed", 0, {{"gameStart", 1}});
}

TEST(ManagerTest, IdlePlayerFailsFifteenSecondsAfterThePressThatStartsPlay) {
    GameTest game(Started());
    // Twenty seconds is past the limit, so a clock that ran from loading would already have failed
    // the level here.
    game.sim.Advance(20);
    EXPECT_FALSE(game.Shown("LevelFailedPanel")) << "the idle clock waits for play to start";
    game.sim.Tap(Sand(game));
    // 14.9 seconds after the tap the level still runs; 0.2 more makes 15.1, past the limit, and
    // the failed panel takes over from the others.
    game.sim.Advance(14.9f);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_TRUE(game.Shown("CommonPanel"));
    game.sim.Advance(0.2f);
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
    EXPECT_FALSE(game.Shown("CommonPanel"));
    EXPECT_FALSE(game.Shown("InLevelPanel"));
    game.sim.Advance(1);
    EXPECT_EQ(game.Summary()["panel"], "failed");
}

TEST(ManagerTest, AFirstPressAfterALongLookAtTheTutorialNeverLosesTheLevel) {
    GameTest game(StartOn("sealed"));
    game.sim.Advance(20);  // a fresh player watches the hand
    ASSERT_TRUE(game.Shown("Tutorial"));
    game.sim.Tap(Sand(game));
    game.sim.Frames(2);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_EQ(game.Summary()["panel"], "in-level");
    // Two frames have passed since the tap, so the wait stops a little earlier, at 14.8 seconds.
    // The next 0.4 carries the clock over fifteen.
    game.sim.Advance(14.8f);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(0.4f);
    EXPECT_TRUE(game.Shown("LevelFailedPanel")) << "then idleness counts from that press";
}

TEST(ManagerTest, NoIdleFailureBeforeTheFirstTouchEver) {
    GameTest game(StartOn("sealed"));
    game.sim.Advance(30);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_EQ(game.Summary()["result"], "running");
}

TEST(ManagerTest, AReleaseRestartsTheIdleClock) {
    GameTest game(Started());
    game.sim.Tap(Sand(game));
    game.sim.Advance(10);
    game.sim.Tap(Sand(game));
    // By the end of this wait 24.8 seconds have passed since the first tap but only 14.8 since the
    // second, so only a restarted clock leaves the level running.
    game.sim.Advance(14.8f);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(0.4f);
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
}

// A finger on the sand is a player at work, still or moving, however long the stroke lasts;
// the idle clock starts only when it lifts.
TEST(ManagerTest, AStrokeHeldForTwentySecondsNeverFailsAndTheClockStartsAtItsRelease) {
    struct Case {
        const char* name;
        float step;  // finger movement per tenth of a second, pixels
    };
    for (const Case& c : {Case{"held still", 0.0f}, Case{"moving", 3.0f}}) {
        SCOPED_TRACE(c.name);
        GameTest game(Started());
        game.sim.Tap(Sand(game));
        // Ten idle seconds come first, so the stroke begins with the clock well on its way and not
        // fresh.
        game.sim.Advance(10);
        Vec2 at = Sand(game);
        game.sim.Press(at);
        for (int i = 0; i < 200; ++i) {
            // The offset grows by 3 pixels a step up to 117 at i = 39, then drops back to 0, which
            // keeps a long stroke near its start. 200 steps of 0.1 make the twenty seconds.
            if (c.step > 0) game.sim.Move({at.x, at.y + c.step * static_cast<float>(i % 40)});
            game.sim.Advance(0.1f);
        }
        EXPECT_FALSE(game.Shown("LevelFailedPanel"));
        EXPECT_FALSE(game.Shown("IdleCountdown"));
        game.sim.Release();
        game.sim.Advance(14.8f);
        EXPECT_FALSE(game.Shown("LevelFailedPanel"));
        game.sim.Advance(0.4f);
        EXPECT_TRUE(game.Shown("LevelFailedPanel"));
        EXPECT_EQ(game.Summary()["fail_cause"], "idle");
    }
}

// The last five seconds count down; a touch sends the count away and starts the clock afresh.
TEST(ManagerTest, TheLastFiveIdleSecondsCountDownUntilATouch) {
    GameTest game(Started());
    game.sim.Tap(Sand(game));
    // The count shows the seconds left, rounded up. After 9.8 seconds 5.2 are left and nothing
    // shows; at 10.8 the 4.2 left read 5, and at 14.8 the last 0.2 reads 1.
    game.sim.Advance(9.8f);
    EXPECT_FALSE(game.Shown("IdleCountdown"));
    auto seconds = [&] { return Manager::instance->idleCountdownText->GetText(); };
    for (const char* expected : {"5", "4", "3", "2", "1"}) {
        game.sim.Advance(1);
        EXPECT_TRUE(game.Shown("IdleCountdown")) << expected;
        EXPECT_EQ(seconds(), expected);
    }
    game.sim.Tap(Sand(game));
    game.sim.Frames(1);
    EXPECT_FALSE(game.Shown("IdleCountdown"));
    // Counted from the second tap: 9.5 seconds show nothing, 10.5 leave 4.5 and read 5, and 15.5
    // are past the limit.
    game.sim.Advance(9.5f);
    EXPECT_FALSE(game.Shown("IdleCountdown"));
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(1);
    EXPECT_TRUE(game.Shown("IdleCountdown"));
    EXPECT_EQ(seconds(), "5");
    game.sim.Advance(5);
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
    EXPECT_FALSE(game.Shown("IdleCountdown"));
}

TEST(ManagerTest, AWonLevelNeverFailsForIdleness) {
    GameStart start = Started();
    // Keeps the stored values of Started() and swaps only the level folder, for a level that is
    // won without a touch.
    start.assetDirs = {TestLevels("through-star")};
    GameTest game(start);
    game.sim.Advance(20);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_EQ(game.Summary()["panel"], "completed");
}

}  // namespace
}  // namespace sluice::test
