/*
 * Starts games from chosen save keys to check when Next opens the map, when it unlocks a theme,
 * and which look each block of ten levels gets. A typical test builds the keys, lets the game
 * settle, calls Next, then compares the keys, the map scroll and the scene at set moments. The
 * tests pin down an order for an unlock: ready is 1 while it is pending, theme is stored as it
 * starts, and ready returns to 0 when the reveal is over. Managers are reached through static
 * instances, so they are read while a game is alive.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/map/ScrollRect_ThemeData.h"
#include "game/map/ThemeController.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Script.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// Level index 9 just finished for the first time; the first theme's levels before it are done.
std::map<std::string, int> EndOfFirstTheme(int stars) {
    std::map<std::string, int> keys{{"totalLevelCount", 9}, {"starCount", stars}};
    for (int i = 0; i < 9; ++i) keys["status_level" + std::to_string(i)] = 1;
    return keys;
}

// The scene's requirement of the second theme.
int RequiredForThemeOne() {
    // The probe game lives just long enough to copy the number out. Call this before building the
    // test's own game, or two games would share the static instances.
    GameTest probe(StartOn("theme-two", 9));
    return UIManager::instance->themeRequiredStar[1];
}

// Runs the callback behind the Next button directly, without needing the button to be in view or a
// tap to land on it.
void Next(GameTest& game) {
    CallInFrame(game, [] { LevelManager::instance->OnNextLevel_Callback(); });
}

// The index counts from 0, so Band(1) is the second theme. The reference points into the current
// game's scene and must not be kept after that game is gone.
ThemeData& Band(int t) {
    return UIManager::instance->themeDatas[t]->themeData;
}

TEST(ThemeTest, ShortOfStarsTheMapShowsTheLockedThemesBadgeAndKeepsTheUnlockPending) {
    int required = RequiredForThemeOne();
    LogCapture log;
    GameTest game(Player("theme-two", 9, EndOfFirstTheme(required - 2)));
    game.sim.Advance(1.5f);
    // Taken after the game has settled and just before Next, so a reload it reports can only come
    // from what follows.
    ReloadMarker marker(game);
    Next(game);
    game.sim.Advance(1.1f);
    EXPECT_TRUE(log.ContainsInfo("EnteredUnlockNewTheme"));
    EXPECT_EQ(game.Summary()["panel"], "map");
    EXPECT_FALSE(marker.Reloaded());
    EXPECT_EQ(Band(1).requiredStarsTextField->GetText(),
              std::to_string(required - 2) + " / " + std::to_string(required));
    auto* badge = Band(1).requiredStarsTextField->GetNode().GetParent();
    EXPECT_TRUE(badge->IsActiveInHierarchy());
    EXPECT_TRUE(badge->GetComponent<TweenAnimation>()->IsPlaying()) << "the badge bounces";
    EXPECT_FALSE(game.Shown("ThemeBanner")) << "nothing opened";
    game.sim.Advance(1.1f);
    EXPECT_FLOAT_EQ(MapScroll(), UIManager::instance->BandScroll(0, 0.45f))
        << "the starting place: theme 0, the later five";
    // The level is over but the theme stays shut: ready keeps the unlock pending, theme is not
    // stored, and status_level9 is still unset because the theme's last level is marked finished
    // only when the unlock goes through.
    EXPECT_EQ(Key(game, "ready"), 1);
    EXPECT_EQ(Key(game, "theme"), -1);
    EXPECT_EQ(Key(game, "Level"), 9);
    EXPECT_EQ(Key(game, "status_level9"), -1);
    EXPECT_FALSE(EntryOpen(10));
    // With the map open, neither digging flag may be on, or a touch on the map could also dig in
    // the level.
    EXPECT_FALSE(LevelManager::instance->canDig);
    EXPECT_FALSE(TruckManager::instance->digSand);
}

TEST(ThemeTest, EnoughStarsOpenTheThemeAfterAThreeSecondScrollThatRunsOnRealTime) {
    // Covers a total that just meets the requirement and one that exceeds it by 3.
    for (int extra : {0, 3}) {
        SCOPED_TRACE(extra);
        int required = RequiredForThemeOne();
        // A replayed level of the first theme, the unlock pending, the total now enough.
        auto keys = EndOfFirstTheme(required + extra);
        keys["ready"] = 1;
        // A status of 1 means the level was finished before, so playing index 3 is a replay. The
        // next test erases this key to get a first finish instead.
        keys["status_level3"] = 1;
        GameTest game(Player("theme-two", 3, keys));
        game.sim.Advance(1.5f);
        Next(game);
        game.sim.Advance(1.05f);
        EXPECT_EQ(game.Summary()["panel"], "map");
        EXPECT_EQ(Key(game, "theme"), 1) << "stored as the unlock starts";
        // A banner names the new theme, with its fanfare.
        EXPECT_TRUE(game.Shown("ThemeBanner"));
        EXPECT_EQ(game.Find("ThemeBanner")->FindChild("Name")->GetComponent<Text>()->GetText(),
                  "DESERT");
        EXPECT_TRUE(UIManager::instance->manager->SM->levelEndSounds->IsPlaying());
        EXPECT_FALSE(Band(1).requiredStarsTextField->GetNode().GetParent()->IsActiveSelf());
        // Paused half way: the reveal goes on.
        game.engine.GetTime().timeScale = 0;
        // Time scale 0 stops scaled time, so only a scroll driven by unscaled time can still move.
        // Counted from Next, this check falls at 1.05 + 1.5 = 2.55 s and the later one at 4.15 s;
        // a three-second scroll begun at about 1 s is half done at the first and over at the
        // second.
        game.sim.Advance(1.5f);
        float mid = MapScroll();
        // The scroll value falls on the way to the second theme, so half way lies between the two
        // places. The 0.005 margin keeps a scroll that has already arrived from passing as one
        // under way.
        EXPECT_GT(mid, UIManager::instance->BandScroll(1, 0) + 0.005f);
        EXPECT_LT(mid, UIManager::instance->BandScroll(0, 0.45f));
        EXPECT_EQ(Key(game, "ready"), 1);
        EXPECT_FALSE(EntryOpen(10));
        game.sim.Advance(1.6f);
        EXPECT_FLOAT_EQ(MapScroll(), UIManager::instance->BandScroll(1, 0)) << "band 2 at the top";
        EXPECT_TRUE(game.Shown("ThemeBanner")) << "a moment more after the scroll";
        EXPECT_EQ(Key(game, "ready"), 0);
        EXPECT_EQ(Key(game, "status_level3"), 1);
        EXPECT_EQ(Key(game, "status_level9"), 1)
            << "the theme's last level is finished, though the unlock came from a replay";
        // The count goes from 9 to 10 because the unlock also completes level index 9, not because
        // index 3 was replayed.
        EXPECT_EQ(Key(game, "totalLevelCount"), 10);
        EXPECT_EQ(Band(1).themeField->sprite, UIManager::instance->unlockedThemeSprites[1]);
        EXPECT_TRUE(UIManager::instance->miniIslands[1]->IsActiveSelf());
        EXPECT_TRUE(EntryOpen(10));
        // Unlocking does not choose a level for the player: the current one is still the replayed
        // index 3.
        EXPECT_EQ(Key(game, "Level"), 3);
    }
}

// The pending unlock also opens from a level finished for the first time, and exactly the
// required total is enough.
TEST(ThemeTest, ExactlyTheRequiredStarsOpenThePendingThemeFromALevelsFirstFinish) {
    int required = RequiredForThemeOne();
    // One star short and exactly enough. If the requirement were 20, a total of 19 would leave
    // theme at -1 and 20 would store 1.
    for (int extra : {-1, 0}) {
        SCOPED_TRACE(extra);
        auto keys = EndOfFirstTheme(required + extra);
        keys["ready"] = 1;
        keys.erase("status_level3");
        GameTest game(Player("theme-two", 3, keys));
        game.sim.Advance(1.5f);
        Next(game);
        game.sim.Advance(1.05f);
        EXPECT_EQ(Key(game, "theme"), extra >= 0 ? 1 : -1);
        EXPECT_EQ(game.Shown("ThemeBanner"), extra >= 0);
    }
}

// A player in a hurry: the unlock's three seconds are cut short by a second Next. A level picked
// on the map while it scrolls opens nothing (the entries move under the finger); the theme opens
// all the same, with its first level.
TEST(ThemeTest, AnUnlockCutShortStillOpensTheThemesFirstLevel) {
    int required = RequiredForThemeOne();
    for (bool secondNext : {true, false}) {
        SCOPED_TRACE(secondNext ? "second Next" : "map entry");
        GameTest game(Player("theme-two", 9, EndOfFirstTheme(required)));
        game.sim.Advance(1.5f);
        Next(game);
        // The second call comes before the clock is advanced any further, so it lands at the very
        // start of the unlock.
        if (secondNext) Next(game);
        game.sim.Advance(1.1f);
        ASSERT_EQ(game.Summary()["panel"], "map");
        EXPECT_EQ(Key(game, "theme"), 1);
        if (secondNext) {
            // Only 1.3 s have been advanced since Next, far less than the three-second scroll, so
            // the finished state checked below can only come from cutting it short.
            game.sim.Advance(0.2f);
        } else {
            game.sim.Advance(1);
            ASSERT_EQ(Key(game, "ready"), 1) << "still revealing";
            // Button names count levels from 1 and the Level key counts from 0, so MapLevel10 is
            // index 9. A ready key still at 1 two frames later shows that the press did not end
            // the reveal.
            ASSERT_TRUE(Press(game, "MapLevel10"));  // in view while the map scrolls down
            game.sim.Frames(2);
            EXPECT_EQ(Key(game, "Level"), 9);
            EXPECT_EQ(Key(game, "ready"), 1) << "the press landed on nothing";
            ASSERT_TRUE(game.sim.AdvanceUntil([&] { return Key(game, "ready") == 0; }, 3));
        }
        EXPECT_EQ(Key(game, "ready"), 0);
        EXPECT_EQ(Key(game, "status_level9"), 1);
        EXPECT_EQ(Key(game, "totalLevelCount"), 10);
        EXPECT_TRUE(EntryOpen(10));
    }
}

TEST(ThemeTest, FinishingTheFirstThemeThenPressingTheNextThemesFirstLevelPlaysItInItsLook) {
    // Level 10 played and won for the first time with the stars it needs.
    std::map<std::string, int> keys{{"totalLevelCount", 9}};
    for (int i = 0; i < 9; ++i) {
        keys["status_level" + std::to_string(i)] = 1;
        keys["rating_level_" + std::to_string(i)] = 2;
    }
    GameTest game(Player("theme-two", 9, keys));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 40));
    // From here a script plays on, pressing the controls by name.
    float now = game.engine.GetTime().unscaledTime;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(std::to_string(now + 1) + " press Next\n" +
                                 std::to_string(now + 6.5f) + " press MapLevel11\n",
                             error))
        << error;
    // Turns a control's name into a screen position when the script needs it, and returns false if
    // no such button can be pressed then. It holds a reference to the game, which outlives the
    // script it is handed to.
    script.SetLocator([&game](const std::string& name, Vec2& at) {
        return game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at) != nullptr;
    });
    game.sim.UseScript(std::move(script));
    game.sim.Advance(2.3f);
    EXPECT_EQ(game.Summary()["panel"], "map");
    game.sim.Advance(3.2f);
    // Now 2.3 + 3.2 = 5.5 s into the script, 4.5 s after Next and 1 s before the entry is pressed,
    // so the unlock must be complete by itself.
    EXPECT_EQ(Key(game, "theme"), 1);
    EXPECT_EQ(Key(game, "totalLevelCount"), 10);
    EXPECT_EQ(Key(game, "status_level9"), 1);
    // Nine levels rated 2 make 18 stars, and the win just played must add at least one.
    EXPECT_GE(Key(game, "starCount"), 18 + 1);

    game.sim.Advance(1.2f);  // the script presses level 11's entry
    EXPECT_EQ(Key(game, "Level"), 10);
    EXPECT_EQ(game.Get<Manager>()->currentevelIndexText->GetText(), "LEVEL 11");
    ThemeController* look = game.Get<ThemeController>();
    // Index 10 belongs to the second block of ten (10 / 10 = 1), hence entry 1 of the materials.
    EXPECT_EQ(look->leftWallFace->GetMaterial(), look->themeMatData[1].wallSideMat);
    EXPECT_EQ(look->levelBG->GetMaterial(), look->themeMatData[1].levelBGMat);
    EXPECT_EQ(game.Summary()["panel"], "home");
}

TEST(ThemeTest, EachBlockOfTenLevelsHasItsThemesLookWhateverThemesAreOpen) {
    for (int theme : {0, 3}) {
        SCOPED_TRACE(theme);
        // Level index 23 is in block 23 / 10 = 2. The stored themes 0 and 3 lie on either side of
        // it, so a look taken from the theme key would fail in both rounds.
        GameTest game(Player("", 23, {{"theme", theme}}));
        game.sim.Frames(2);
        ThemeController* look = game.Get<ThemeController>();
        ASSERT_EQ(look->themeMatData.size(), 10u);
        const ThemeMatData& m = look->themeMatData[2];
        // The pairing runs across the names: wall faces wear wallSideMat, while wall sides and end
        // obstacles wear wallFaceMat.
        EXPECT_EQ(look->leftWallFace->GetMaterial(), m.wallSideMat);
        EXPECT_EQ(look->rightWallFace->GetMaterial(), m.wallSideMat);
        for (MeshRenderer* r :
             {look->leftWallSide, look->rightWallSide, look->leftEndObstacle1,
              look->leftEndObstacle2, look->rightEndObstacle1, look->rightEndObstacle2})
            EXPECT_EQ(r->GetMaterial(), m.wallFaceMat);
        EXPECT_EQ(look->levelBG->GetMaterial(), m.levelBGMat);
    }
}

TEST(ThemeTest, TheTenThemesLookDifferent) {
    GameTest game(StartOn("sealed"));
    ThemeController* look = game.Get<ThemeController>();
    // Compares each pair once; ten themes make 45 pairs.
    for (size_t a = 0; a < look->themeMatData.size(); ++a)
        for (size_t b = a + 1; b < look->themeMatData.size(); ++b) {
            EXPECT_FALSE(look->themeMatData[a].levelBGMat == look->themeMatData[b].levelBGMat);
            EXPECT_FALSE(look->themeMatData[a].wallFaceMat == look->themeMatData[b].wallFaceMat);
        }
}

TEST(ThemeTest, NextOnTheLastLevelAlwaysOpensTheMapAndNeverMovesOn) {
    for (int theme : {9, 4}) {
        SCOPED_TRACE(theme);
        LogCapture log;
        // Index 99 closes the last block of ten, so Next goes to the theme check, both with the
        // highest theme stored and with a lower one.
        GameTest game(Player("", 99, {{"theme", theme}, {"totalLevelCount", 99}}));
        game.sim.Advance(1.5f);
        Next(game);
        game.sim.Advance(1.2f);
        EXPECT_TRUE(log.ContainsInfo("EnteredUnlockNewTheme"));
        EXPECT_EQ(game.Summary()["panel"], "map");
        EXPECT_EQ(Key(game, "Level"), 99);
        EXPECT_EQ(Key(game, "theme"), theme) << "too few stars for theme " << theme + 1;
    }
}

TEST(ThemeTest, NextOnTheNinetyNinthLevelMovesOnToTheLast) {
    LogCapture log;
    // Index 98 is the ninth of its block, so Next takes the ordinary path: finish, count, move on
    // and reload.
    GameTest game(Player("last-level", 98, {{"theme", 9}, {"totalLevelCount", 98}}));
    game.sim.Advance(1.5f);
    ReloadMarker marker(game);
    Next(game);
    game.sim.Advance(1.2f);
    // Level 99 closes no theme: it counts as finished and the game moves on to level 100.
    EXPECT_EQ(Key(game, "status_level98"), 1);
    EXPECT_EQ(Key(game, "totalLevelCount"), 99);
    EXPECT_EQ(Key(game, "Level"), 99);
    EXPECT_TRUE(marker.Reloaded());
    // Prefab names count from 1, so index 99 loads Level (100). The log capture was made before
    // the game and sees a failed load at any point.
    EXPECT_FALSE(log.ContainsError("Failed to load prefab: Level (100)"));
    EXPECT_EQ(game.Summary()["panel"], "home");
    EXPECT_TRUE(EntryOpen(99));
}

}  // namespace
}  // namespace sluice::test
