/*
 * Plays ten short scenarios, each in a game of its own, and checks the state the player ends up
 * in: the panel shown, the fail cause, the stored keys, the log or the sand. A scenario picks a
 * level and stored progress, drives the game by taps, button presses, direct callbacks or plain
 * waiting, and then reads the result. One test runs them from a table in order. A failed ASSERT
 * returns from its own scenario, so the later ones still run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameCalls.h"
#include "MapCalls.h"
#include "ShellTest.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/mechanisms/Wheel.h"
#include "game/shell/PluginManager.h"
#include "game/shell/RewardedAdController.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// Where a player used to meet a wrong reason or a dead end, and the way out each now has.
struct Case {
    // Shown in the trace of a failure inside play.
    const char* what;
    // Must return void, since the ASSERT macros leave a function with a plain return.
    std::function<void()> play;
};

// Counts by tag as well as by activity: a particle that is still active under another tag no
// longer counts as water.
int LiveWater(GameTest& game) {
    int live = 0;
    for (auto* spawner : game.GetScene().FindObjectsOfType<LiquidSpawner>())
        for (LiquidParticle* p : spawner->Particles())
            live += p->IsActive() && p->GetNode().CompareTag("Metaball_liquid");
    return live;
}

void AllTheWaterBoiledAway() {
    GameTest game(Player("boil-away", 0));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    // The level gives up within a few frames of the last drop, long before the idle time-out.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return LiveWater(game) == 0; }, 12));
    float gone = game.engine.GetTime().time;
    // The wait is looser than the check after it: a panel 0.15 s late fails the EXPECT but still
    // lets the cause and text be checked, and one later than 0.2 s ends the scenario.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelFailedPanel"); }, 0.2f));
    EXPECT_LT(game.engine.GetTime().time - gone, 0.1f);
    EXPECT_LT(gone, 14.0f) << "the test must end before the idle clock would";
    EXPECT_EQ(game.Summary()["fail_cause"], "no_water");
    EXPECT_EQ(Manager::instance->failCauseText->GetText(), "All the water is gone");
}

void TheLastWaterSitsInTheTruck() {
    // All ten drops reach the truck, which needs more. Water in the truck may still count again
    // as it bounces, so the level gives up once the count has stood still for two seconds.
    GameTest game(Player("boil-away", 1));
    auto* truck = game.Get<TruckManager>();
    float lastCount = 0, count = 0;
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] {
            // The condition doubles as a recorder: whenever the count differs from the last one
            // seen, up or down, the time is stamped anew. When the panel shows, lastCount is the
            // start of the still period.
            if (truck->collectedWPCount != count) {
                count = truck->collectedWPCount;
                lastCount = game.engine.GetTime().time;
            }
            return game.Shown("LevelFailedPanel");
        },
        12));
    EXPECT_GT(count, 0) << "the water reached the truck";
    EXPECT_LT(count, truck->thisRequiredWPCount);
    // With the last change at 5.0 s, the panel has to come between 6.95 s and 7.05 s.
    EXPECT_NEAR(game.engine.GetTime().time - lastCount, 2.0f, 0.05f);
    EXPECT_EQ(game.Summary()["fail_cause"], "no_water");
}

void BackFromTheMapAfterAFailedLevel() {
    // Level 3 lost, levels up to 9 open: back from the map plays level 3 again.
    GameTest game(Player("sealed", 2, {{"totalLevelCount", 8}}));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    // Nothing more is pressed, and the level must be lost by the end of this wait.
    game.sim.Advance(15.5f);
    ASSERT_EQ(game.Summary()["panel"], "failed");
    ASSERT_TRUE(Press(game, "MapButton"));
    // Made after the map is open and before MapBack, so that a reload it reports belongs to that
    // press.
    ReloadMarker marker(game);
    ASSERT_TRUE(Press(game, "MapBack"));
    game.sim.Frames(1);
    EXPECT_TRUE(marker.Reloaded());
    // Index 2 is level 3, although the stored progress reaches further.
    EXPECT_EQ(Gamedata::GetLevelIndex(), 2);
}

void AnUnlockReachedFromAReplay() {
    // Level 10 first finished short of stars, then level 4 replayed until the total suffices.
    std::map<std::string, int> keys{{"totalLevelCount", 9}, {"ready", 1}};
    for (int i = 0; i < 9; ++i) keys["status_level" + std::to_string(i)] = 1;
    {
        // The required stars are read from a running game, so the test follows the theme's
        // setting. The inner block ends the probe before the real game starts, with exactly enough
        // stars and none to spare.
        GameTest probe(Player("theme-two", 3, keys));
        keys["starCount"] = UIManager::instance->themeRequiredStar[1];
    }
    GameTest game(Player("theme-two", 3, keys));
    game.sim.Advance(1.5f);
    CallInFrame(game, [] { LevelManager::instance->OnNextLevel_Callback(); });
    game.sim.Advance(4.5f);
    ASSERT_EQ(Key(game, "theme"), 1);
    EXPECT_EQ(Key(game, "status_level9"), 1);
    // Level 10 replayed later: its Next goes on to level 11, not back to the map.
    ReloadMarker marker(game);
    // LoadLevel takes the level's number while GetLevelIndex counts from 0, so the 10 expected
    // below is level 11.
    CallInFrame(game, [] { LevelManager::instance->LoadLevel(10); });
    game.sim.Frames(2);
    ASSERT_TRUE(marker.Reloaded());
    CallInFrame(game, [] { LevelManager::instance->OnNextLevel_Callback(); });
    game.sim.Advance(1.2f);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 10);
    EXPECT_NE(game.Summary()["panel"], "map");
    // The count went from 9 to 10 at the unlock, and the second Next on level 10 must leave it
    // there.
    EXPECT_EQ(Key(game, "totalLevelCount"), 10) << "the unlock counted level 10 once";
}

void AFailedVideoLoadIsRetried() {
    PlatformSettings platform = TestPlatform();
    platform.ads.noFill = true;
    LogCapture log;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    // The first request has already gone out during loading and came back without a video.
    ASSERT_EQ(Ads(game).LoadRequests(), 1);
    // 2 s, then 4 s, then 8 s between tries.
    game.sim.Advance(2.2f);
    EXPECT_EQ(Ads(game).LoadRequests(), 2);
    // 2.2 + 3.5 = 5.7 s, just short of the second retry at 2 + 4 = 6 s, so the count must not move
    // yet.
    game.sim.Advance(3.5f);
    EXPECT_EQ(Ads(game).LoadRequests(), 2);
    // 6.4 s in all, past the 6 s mark.
    game.sim.Advance(0.7f);
    EXPECT_EQ(Ads(game).LoadRequests(), 3);
    EXPECT_TRUE(log.ContainsInfo("Retrying the rewarded ad load in 8 s."));
    // Videos become available during the 8 s wait. The next try falls at about 14 s, and 6.4 + 9 =
    // 15.4 s leaves room for it.
    Ads(game).SetNoFill(false);
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return PluginManager::Instance->rewardedAdController->IsAdReady; }, 9));
    PressToPlay(game);
    EXPECT_TRUE(PressButton(game, "SkipLevel"));
    EXPECT_EQ(game.Summary()["panel"], "video");
}

void APressWhileNoVideoIsReady() {
    PlatformSettings platform = TestPlatform();
    platform.ads.noFill = true;
    LogCapture log;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    PressToPlay(game);
    ASSERT_TRUE(PressButton(game, "SkipLevel"));
    EXPECT_TRUE(log.ContainsError("Rewarded ad is not ready yet."));
    Node* note = FindAnywhere(game, "NoVideoNote");
    ASSERT_NE(note, nullptr) << "the press says why nothing came";
    EXPECT_EQ(note->GetComponentInChildren<Text>()->GetText(),
              "No video is ready yet. Try again in a moment.");
    // The note must go away by itself, and the press must not have skipped the level.
    game.sim.Advance(3);
    EXPECT_FALSE(game.Shown("NoVideoNote"));
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
}

void TheFreeStarOfferOnTheCompletedPanel() {
    GameTest game(Player("through-star", 0));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 25));
    game.sim.Advance(5);
    // The offer stands beside Next and must not take its place.
    EXPECT_TRUE(game.Shown("StarReward"));
    EXPECT_TRUE(game.Shown("Next"));
}

void TheMapOpenedMidLevel() {
    GameTest game(Player("sealed", 0));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    game.sim.Advance(0.5f);
    ASSERT_TRUE(Press(game, "MapButton"));
    EXPECT_EQ(game.engine.GetTime().timeScale, 0);
    float time = game.engine.GetTime().time;
    // Longer than the 15.5 s after which an untouched sealed level is lost in
    // BackFromTheMapAfterAFailedLevel, so a clock still running would show.
    game.sim.Advance(20);
    EXPECT_FALSE(game.Shown("LevelFailedPanel")) << "the idle clock waits behind the map";
    EXPECT_FLOAT_EQ(game.engine.GetTime().time, time);
    EXPECT_FLOAT_EQ(MapScroll(), 1.0f) << "the map's own scroll runs on real time";
    ASSERT_TRUE(Press(game, "MapBack"));
    EXPECT_EQ(game.engine.GetTime().timeScale, 1);
    EXPECT_EQ(game.Summary()["panel"], "in-level");
}

void TheWheelTurns() {
    // Created before the game so that lines logged during start-up are caught too.
    LogCapture log;
    GameTest game(StartOn("wheel"));
    auto* wheel = game.Get<Wheel>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(
        game.sim.AdvanceUntil([&] { return log.ContainsInfo("Playing rotation sound"); }, 6));
    EXPECT_TRUE(wheel->audioSource->IsPlaying());
    EXPECT_EQ(wheel->audioSource->clip, "wheel_turn");
    EXPECT_FALSE(log.ContainsInfo("Rotation sound is null"));
}

void AHoleOverASecondSandTerrain() {
    GameTest game(StartOn("holes", 7));
    game.sim.Frames(1);
    auto terrains = game.GetScene().FindObjectsOfType<SandTerrain>();
    ASSERT_EQ(terrains.size(), 2u);
    for (SandTerrain* t : terrains)
        for (Vec2 hole : {Vec2{-2.5f, 0}, Vec2{2.5f, 0}}) {
            // Holes are given in world coordinates, while IsSolid wants them relative to the
            // terrain's origin.
            Vec2 local = hole - t->Origin();
            // A hole beside this terrain says nothing about it. With origin x 0 and width 5, the
            // hole at -2.5 is skipped and the one at 2.5 is checked.
            if (local.x < 0 || local.x > t->Width()) continue;
            EXPECT_FALSE(t->IsSolid(local)) << t->GetNode().name << " at " << hole.x;
            // Sand one unit to the right must remain, or a terrain with no sand at all would pass.
            EXPECT_TRUE(t->IsSolid(local + Vec2{1.0f, 0})) << "only the hole is cut";
        }
}

TEST(RightReasonsTest, EachWayARunEndedWrongNowEndsRight) {
    const Case cases[] = {
        {"all the water boiled away on a spike", AllTheWaterBoiledAway},
        {"the last water sits in the truck", TheLastWaterSitsInTheTruck},
        {"back from the map after a failed level", BackFromTheMapAfterAFailedLevel},
        {"a theme unlock reached from a replay", AnUnlockReachedFromAReplay},
        {"a failed video load", AFailedVideoLoadIsRetried},
        {"a press while no video is ready", APressWhileNoVideoIsReady},
        {"the free-star offer", TheFreeStarOfferOnTheCompletedPanel},
        {"the map opened mid-level", TheMapOpenedMidLevel},
        {"a turning wheel", TheWheelTurns},
        {"a level-start hole over a second terrain", AHoleOverASecondSandTerrain},
    };
    for (const Case& c : cases) {
        // Lives for one turn of the loop, so each failure carries the name of its own case.
        SCOPED_TRACE(c.what);
        c.play();
    }
}

}  // namespace
}  // namespace sluice::test
