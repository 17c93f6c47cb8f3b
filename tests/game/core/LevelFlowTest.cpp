/*
 * Checks the ways out of a level: on to the next, restarting, jumping to a number and going back
 * to the first, and what each one saves. A test starts a game with chosen keys, puts a
 * ReloadMarker in the scene, then makes the call inside a frame or taps the button. The marker
 * must be in place before that, since its disappearance is the proof of a reload. Snapshots of the
 * store's keys show what was written and what was left alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/truck/TruckManager.h"
#include "platform/store/KeyValueStore.h"

namespace sluice::test {
namespace {

// The per-level keys are those of index 2, where these tests start, and the status of 3, the level
// after it. A key not listed here would change without the before-and-after checks noticing.
const char* const kFlowKeys[] = {"Level",         "status_level2",   "rating_level_2",
                                 "status_level3", "totalLevelCount", "ready",
                                 "starCount",     "theme",           "LevelSkipAdWatched"};

// Every key the level flow may touch, with -1 for an absent one.
std::map<std::string, int> FlowKeys(GameTest& game) {
    // HasKey is asked first, so a stored 0 stays apart from an absent key and a write of 0 shows
    // up as a change.
    std::map<std::string, int> out;
    for (const char* key : kFlowKeys)
        out[key] = game.engine.GetStore().HasKey(key) ? game.engine.GetStore().GetInt(key, 0) : -1;
    return out;
}

// Level index 2, played before (so the first-run reset stays away).
GameStart AtLevelTwo(std::map<std::string, int> store) {
    store["gameStart"] = 1;
    // Starts at 1 so that a test can see it put back to 0. Both keys set here replace whatever the
    // caller passed.
    store["LevelSkipAdWatched"] = 1;
    return StartOn("tags", 2, store);
}

// Three ways forward that must all end in the same saved state.
struct NextCase {
    const char* name;
    void (LevelManager::*next)();
};
const NextCase kNextCases[] = {
    {"Next", &LevelManager::OnNextLevel_Callback},
    {"Skip", &LevelManager::OnSkipLevel_Callback},
    {"LoadNextLevel", &LevelManager::LoadNextLevel},
};

TEST(LevelFlowTest, LeavingALevelForwardTheFirstTimeFinishesItOneSecondLater) {
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(c.name);
        // "status_level2" is left out, which makes this the first time the level is finished; the
        // unlocked count should go from 2 to 3.
        GameTest game(AtLevelTwo({{"totalLevelCount", 2}}));
        game.sim.Frames(2);
        ReloadMarker marker(game);
        CallInFrame(game, [&] { (LevelManager::instance->*c.next)(); });
        // Just short of the one-second wait: nothing is reloaded and the index is still 2. The 0.2
        // seconds further down take it past the end.
        game.sim.Advance(0.9f);
        EXPECT_FALSE(marker.Reloaded());
        EXPECT_EQ(Gamedata::GetLevelIndex(), 2);
        game.sim.Advance(0.2f);
        EXPECT_TRUE(marker.Reloaded());
        auto keys = FlowKeys(game);
        EXPECT_EQ(keys["status_level2"], 1);
        EXPECT_EQ(keys["totalLevelCount"], 3);
        EXPECT_EQ(keys["Level"], 3);
        EXPECT_EQ(keys["LevelSkipAdWatched"], 0);
        EXPECT_EQ(keys["rating_level_2"], -1) << "a skipped level keeps having no rating";
        // The instance is looked up again here, so this is the manager of the newly loaded scene.
        EXPECT_EQ(LevelManager::instance->CurrentLevelIndex, 3);
    }
}

TEST(LevelFlowTest, NextAfterAReplayOnlyMovesOn) {
    // The stored status of 1 makes this a replay. The index still goes from 2 to 3, but the count
    // of 7 must not become 8.
    GameTest game(AtLevelTwo({{"status_level2", 1}, {"totalLevelCount", 7}}));
    game.sim.Frames(2);
    ReloadMarker marker(game);
    CallInFrame(game, [] { LevelManager::instance->OnNextLevel_Callback(); });
    game.sim.Advance(1.1f);
    EXPECT_TRUE(marker.Reloaded());
    auto keys = FlowKeys(game);
    EXPECT_EQ(keys["Level"], 3);
    EXPECT_EQ(keys["status_level2"], 1);
    EXPECT_EQ(keys["status_level3"], -1);
    EXPECT_EQ(keys["totalLevelCount"], 7);
    EXPECT_EQ(keys["ready"], -1);
}

TEST(LevelFlowTest, RestartReloadsAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(LevelManager&)> call;
    };
    const Case cases[] = {
        {"LaodSceneAfterAd", [](LevelManager& lm) { lm.LaodSceneAfterAd(); }},
        {"OnRestartLevel_Callback", [](LevelManager& lm) { lm.OnRestartLevel_Callback(); }},
        {"LoadScene", [](LevelManager& lm) { lm.LoadScene(0); }},
        {"LoadLevel()", [](LevelManager& lm) { lm.LoadLevel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count and rating are given real values so that a restart that cleared them would be
        // caught, not only one that added something.
        GameTest game(AtLevelTwo({{"totalLevelCount", 4}, {"rating_level_2", 2}}));
        game.sim.Frames(2);
        auto before = FlowKeys(game);
        ReloadMarker marker(game);
        CallInFrame(game, [&] { c.call(*LevelManager::instance); });
        // No time is advanced first: unlike moving on, a restart reloads at the end of the same
        // frame.
        EXPECT_TRUE(marker.Reloaded());
        EXPECT_EQ(FlowKeys(game), before);
    }
}

TEST(LevelFlowTest, TheInLevelRestartButtonReloadsTheLevel) {
    GameTest game(AtLevelTwo({}));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));  // start play
    ASSERT_TRUE(game.Shown("InLevelPanel"));
    auto before = FlowKeys(game);
    ReloadMarker marker(game);
    Node* panel = game.Find("InLevelPanel");
    // Searched for under this panel and not in the whole scene, so the button tapped is the one
    // shown during play.
    Node* restart = panel->FindChild("Restart");
    ASSERT_NE(restart, nullptr);
    game.sim.Tap(restart->GetComponent<RectTransform>()->GetScreenRect().Center());
    EXPECT_TRUE(marker.Reloaded());
    EXPECT_EQ(FlowKeys(game), before);
    EXPECT_TRUE(game.Shown("HomePanel")) << "a fresh level waits for its first press";
}

TEST(LevelFlowTest, LoadLevelTakesTheNumberAsShown) {
    GameTest game(AtLevelTwo({}));
    game.sim.Frames(2);
    ReloadMarker marker(game);
    // The number shown is one more than the index, so 5 must be stored as 4.
    CallInFrame(game, [] { LevelManager::instance->LoadLevel(5); });
    EXPECT_TRUE(marker.Reloaded());
    EXPECT_EQ(Gamedata::GetLevelIndex(), 4);
    EXPECT_EQ(LevelManager::instance->CurrentLevelIndex, 4);
}

TEST(LevelFlowTest, ResetGameGoesBackToTheFirstLevelAndKeepsProgress) {
    GameTest game(AtLevelTwo({{"status_level2", 1},
                              {"rating_level_2", 3},
                              {"totalLevelCount", 3},
                              {"starCount", 7},
                              {"theme", 1}}));
    game.sim.Frames(2);
    auto before = FlowKeys(game);
    ReloadMarker marker(game);
    CallInFrame(game, [] { LevelManager::instance->ResetGame(); });
    EXPECT_TRUE(marker.Reloaded());
    auto after = FlowKeys(game);
    EXPECT_EQ(after["Level"], 0);
    // "Level" is the one key meant to change. With its old value put back, a single comparison
    // covers all the others.
    after["Level"] = before["Level"];
    EXPECT_EQ(after, before);
}

TEST(LevelFlowTest, NextOnTheCompletedPanelFinishesTheLevelAndOpensTheNextOne) {
    GameTest game(StartOn("through-star", 0, {{"gameStart", 1}}));
    // Nothing is tapped: this level runs to its end by itself, and the test fails if that takes
    // more than 20 seconds.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 20));
    game.sim.Advance(0.5f);  // the card has popped in
    ReloadMarker marker(game);
    game.sim.Tap(CenterOnScreen(game, "Next"));
    // The button waits the same second as the direct call does, so this stops short of it.
    game.sim.Advance(0.9f);
    EXPECT_FALSE(marker.Reloaded());
    game.sim.Advance(0.2f);
    EXPECT_TRUE(marker.Reloaded());
    EXPECT_EQ(Gamedata::GetLevelIndex(), 1);
    EXPECT_EQ(Gamedata::GetLevelStatus("status_level0"), 1);
    // The count was absent at the start and reads as 0, so finishing one level makes it 1.
    EXPECT_EQ(Gamedata::GetTotalUnlockLevelCount(), 1);
    EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_0"), 1);
    EXPECT_EQ(Gamedata::GetStarCount(), 1);
}

}  // namespace
}  // namespace sluice::test
