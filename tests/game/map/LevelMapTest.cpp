/*
 * Plays the level map as a player would, with taps, drags and the wheel, and checks what it shows
 * and opens. A test usually seeds the store through Player, taps the sand to start play, opens the
 * map with its button and waits for it to stop scrolling before it reads anything. What is then
 * checked comes from the UIManager singleton, from screen rectangles and from a ReloadMarker that
 * tells whether a level was loaded. Level indexes count from zero, while entry names count from
 * one, so MapLevel7 is index 6.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/core/LevelManager.h"
#include "game/map/ScrollRect_ThemeData.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

TEST(LevelMapTest, AFreshStoreOpensTheFirstLevelAndTheFirstThemeOnly) {
    GameTest game(StartOn("sealed"));
    game.sim.Advance(1.1f);
    UIManager* ui = UIManager::instance;
    ASSERT_EQ(ui->levelStarData.size(), 100u);
    EXPECT_TRUE(EntryOpen(0));
    // EntryOpen needs both the unlocked sprite and an enabled button, so false says that at least
    // one of the two is missing.
    for (int i = 1; i < 100; ++i) EXPECT_FALSE(EntryOpen(i)) << "entry " << i;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Entry(i).stars->sprite, "map_stars_0") << "no star sprite changes";
        EXPECT_EQ(Entry(i).levelIndexText->GetText(), std::to_string(i + 1));
    }
    // The scroll value runs from 1 at the top of the map to 0 at its foot, so 1 means the first
    // theme's band is the one in view.
    EXPECT_FLOAT_EQ(MapScroll(), 1.0f);

    ASSERT_EQ(ui->themeDatas.size(), 10u);
    EXPECT_EQ(ui->themeDatas[0]->themeData.themeField->sprite, ui->unlockedThemeSprites[0]);
    EXPECT_TRUE(ui->miniIslands[0]->IsActiveSelf());
    for (int t = 1; t < 10; ++t) {
        SCOPED_TRACE(t);
        ThemeData& band = ui->themeDatas[t]->themeData;
        EXPECT_EQ(band.themeField->sprite, ui->lockedThemeSprites[t]);
        // Gives the check above its meaning: if the two lists held the same sprite, a band drawn
        // as open would pass for a locked one.
        EXPECT_NE(ui->lockedThemeSprites[t], ui->unlockedThemeSprites[t]);
        EXPECT_FALSE(ui->miniIslands[t]->IsActiveSelf());
        EXPECT_TRUE(band.requiredStarsTextField->GetNode().GetParent()->IsActiveSelf());
        EXPECT_EQ(band.requiredStarsTextField->GetText(),
                  "0 / " + std::to_string(ui->themeRequiredStar[t]));
    }
    EXPECT_FALSE(game.Shown("LevelMap")) << "the map waits for its button";
}

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{540, 960}, {768, 1024}, {1080, 2400}, {1600, 900}, {1920, 1080}};

// Takes the start by value and changes only the screen size, so a case can wrap any Player start
// without touching the caller's.
GameStart On(Screen s, GameStart start) {
    start.screenWidth = s.width;
    start.screenHeight = s.height;
    return start;
}

// A name that is not found gives a default rect, so the caller's comparison decides and no null
// node is read.
RectTransform::Rect ScreenRectOf(GameTest& game, const std::string& name) {
    Node* n = game.Find(name);
    return n ? n->GetComponent<RectTransform>()->GetScreenRect() : RectTransform::Rect{};
}

// Whether the whole of `inner` is inside `outer` (screen pixels).
bool Inside(const RectTransform::Rect& inner, const RectTransform::Rect& outer) {
    // Half a pixel of slack on every side absorbs rounding: a view from 0 to 540 still holds an
    // entry that runs from -0.5 to 540.5. Screen y grows downwards, so y is the top edge and y +
    // height the lower one.
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Opening the map shows the band of the highest open theme from its top, half a band lower for
// the last five levels of a group of ten, with the current level's entry in view: at every
// screen height, down to the last band, which ends the map.
TEST(LevelMapTest, TheMapShowsTheHighestOpenThemesBandWithTheCurrentEntryAtEveryScreen) {
    // lowerHalf follows the last digit of levelIndex: 14 ends in 4 and shows the band from its
    // top, 15 ends in 5 and shows it from lower down. A case may also put the current level in an
    // earlier theme than the highest open one, as theme 2 with index 3 does.
    struct Case {
        int theme, levelIndex;
        bool lowerHalf;
    };
    for (Screen s : kScreens)
        for (Case c : {Case{0, 0, false}, Case{2, 14, false}, Case{2, 15, true}, Case{2, 19, true},
                       Case{2, 3, false}, Case{8, 84, false}, Case{9, 90, false},
                       Case{9, 94, false}, Case{9, 95, true}, Case{9, 99, true}}) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " level " +
                         std::to_string(c.levelIndex));
            // totalLevelCount holds the highest unlocked index, so theme * 10 + 9 opens the band
            // to its last entry: for theme 2 that is index 29, named MapLevel30.
            GameTest game(
                On(s, Player("", c.levelIndex,
                             {{"theme", c.theme}, {"totalLevelCount", c.theme * 10 + 9}})));
            game.sim.Frames(2);
            game.sim.Tap(game.ScreenOf({-3, 0, 0}));  // play starts
            ASSERT_TRUE(Press(game, "MapButton"));
            game.sim.Advance(1.2f);
            auto view = ScreenRectOf(game, "Viewport");
            auto band = ScreenRectOf(game, "Theme" + std::to_string(c.theme + 1));
            // The band's top (or a little less than its middle) at the view's top, unless the
            // map's foot is reached.
            float wanted = band.y + (c.lowerHalf ? band.height * 0.45f : 0);
            // A band at y 100 with a height of 800 gives a wanted line of 100, or 100 + 360 = 460
            // for its lower half, and that line must meet the view's top. At scroll 0 the map
            // cannot go further down, so the line may then stay below the view's top but must not
            // have passed above it.
            if (MapScroll() > 1e-4f) {
                EXPECT_NEAR(wanted, view.y, 1.0f);
            } else {
                EXPECT_GE(wanted, view.y - 1.0f) << "at the foot, it can go no lower";
            }
            // Index 3 with theme 2 gives 3 / 10 = 0, so the current entry lies in another band
            // than the one shown and its place is not checked.
            if (c.levelIndex / 10 == c.theme) {
                EXPECT_TRUE(
                    Inside(ScreenRectOf(game, "MapLevel" + std::to_string(c.levelIndex + 1)), view))
                    << "the current level's entry in view";
            }
        }
}

// Scrolled to its end, the map shows its last band and the words under it, not a screen of
// nothing.
TEST(LevelMapTest, TheMapEndsOnItsLastBandAtEveryScreen) {
    for (Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        GameTest game(On(s, Player("", 0, {})));
        game.sim.Frames(2);
        game.sim.Tap(game.ScreenOf({-3, 0, 0}));
        ASSERT_TRUE(Press(game, "MapButton"));
        game.sim.Advance(1.2f);
        // A finger on the scroll bar's foot, pulled down past it, as a player would.
        auto track = ScreenRectOf(game, "MapScrollbar");
        // Four pixels above the lower edge, in the middle of the track's width, so that the press
        // lands on the bar itself and not beside it.
        Vec2 foot{track.x + track.width / 2, track.y + track.height - 4};
        game.sim.Press(foot);
        game.sim.Frames(1);
        // The first move of 10 pixels already passes the foot, 4 pixels away, and the last ends 50
        // pixels below the press. A frame after each move hands the drag to the game in steps, as
        // a finger would.
        for (int i = 1; i <= 5; ++i) {
            game.sim.Move(foot + Vec2{0, 10.0f * i});
            game.sim.Frames(1);
        }
        game.sim.Release();
        game.sim.Advance(0.5f);
        ASSERT_NEAR(MapScroll(), 0.0f, 1e-6f);
        auto view = ScreenRectOf(game, "Viewport");
        auto last = ScreenRectOf(game, "MyLevels");
        EXPECT_TRUE(Inside(ScreenRectOf(game, "Make"), view));
        EXPECT_TRUE(Inside(ScreenRectOf(game, "Empty"), view)) << "the band's own words";
        // The strip left between the last band and the foot of the view. In a view 900 high
        // starting at 0, a band that ends at 800 leaves 100, which is under the limit of 900 / 4 =
        // 225. A negative strip would mean the band runs out of view.
        float below = view.y + view.height - (last.y + last.height);
        EXPECT_GE(below, 0.0f);
        EXPECT_LT(below, view.height / 4) << "no empty screen under the last band";
    }
}

TEST(LevelMapTest, EntriesShowTheirStoredRatingsUpToTheHighestUnlockedLevel) {
    // Index 3 is the highest unlocked, and its stored 0 shows no stars. Index 4 has no rating at
    // all. Index 5 has a stored 3 but lies above the unlocked range, so the map must still draw it
    // without stars.
    GameTest game(Player("", 0,
                         {{"totalLevelCount", 3},
                          {"rating_level_0", 3},
                          {"rating_level_1", 2},
                          {"rating_level_2", 1},
                          {"rating_level_3", 0},
                          {"rating_level_5", 3}}));
    game.sim.Frames(2);
    const char* expected[] = {"map_stars_3", "map_stars_2", "map_stars_1",
                              "map_stars_0", "map_stars_0", "map_stars_0"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Entry(i).stars->sprite, expected[i]) << "entry " << i;
    // The limit counts as open: totalLevelCount 3 opens indexes 0 to 3, four entries, and index 4
    // is the first locked one.
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(EntryOpen(i));
    EXPECT_FALSE(EntryOpen(4));
}

TEST(LevelMapTest, TheMapButtonOpensTheMapWithoutDiggingAndAnEntryStartsItsLevel) {
    // With 8 as the highest unlocked index, MapLevel10 (index 9) is the first locked entry and
    // MapLevel7 (index 6) an open one, which gives the two presses below opposite outcomes.
    GameTest game(Player("", 2, {{"totalLevelCount", 8}, {"starCount", 11}}));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));  // play starts
    ASSERT_TRUE(Press(game, "MapButton"));
    EXPECT_EQ(game.Summary()["panel"], "map");
    EXPECT_FALSE(game.Shown("MainCanvas"));
    EXPECT_FALSE(LevelManager::instance->canDig);
    EXPECT_EQ(UIManager::instance->levelMapTotalStarsText->GetText(), "11");
    game.sim.Advance(1.1f);
    {
        ReloadMarker marker(game);
        // Press must succeed here: the locked entry does take the tap, so the missing reload is
        // the entry's answer and not a tap that hit nothing.
        ASSERT_TRUE(Press(game, "MapLevel10"));
        game.sim.Frames(2);
        EXPECT_FALSE(marker.Reloaded()) << "a locked entry opens nothing";
    }

    ReloadMarker marker(game);
    ASSERT_TRUE(Press(game, "MapLevel7"));
    game.sim.Frames(1);
    EXPECT_TRUE(marker.Reloaded());
    // Both places are read because the choice has to reach the stored progress as well as the
    // level manager of the newly loaded scene.
    EXPECT_EQ(Gamedata::GetLevelIndex(), 6);
    EXPECT_EQ(LevelManager::instance->CurrentLevelIndex, 6);
}

TEST(LevelMapTest, BackFromTheMapReturnsToTheLevelAndItsDigging) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        GameTest game(Player("", 2, {{"totalLevelCount", 8}}));
        game.sim.Frames(2);
        game.sim.Tap(game.ScreenOf({-3, 0, 0}));
        ASSERT_TRUE(Press(game, "MapButton"));
        // Set after the map is open, so it watches only the way back, which must return to the
        // running level without loading it again.
        ReloadMarker marker(game);
        if (key) {
            game.sim.Back();
            game.sim.Frames(2);
        } else {
            ASSERT_TRUE(Press(game, "MapBack"));
        }
        EXPECT_EQ(game.Summary()["panel"], "in-level");
        EXPECT_TRUE(LevelManager::instance->canDig);
        EXPECT_FALSE(marker.Reloaded());
        EXPECT_FALSE(UIManager::instance->IsSettingsShown()) << "back on the map only closes it";
    }
}

TEST(LevelMapTest, TheMapScrollsByDragAndByTheMouseWheel) {
    GameTest game(Player("", 0, {{"theme", 9}}));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    ASSERT_TRUE(Press(game, "MapButton"));
    game.sim.Advance(1.2f);
    // With theme 9 open the map starts at its last band, near the foot. The starting value is
    // checked first so that the drag and the wheel are measured from a known place.
    ASSERT_NEAR(MapScroll(), UIManager::instance->BandScroll(9, 0), 1e-5f);

    Vec2 middle{270, 600};
    game.sim.Press(middle);
    // Ten moves of 20 pixels carry the finger 200 pixels up, with a frame for each so that the
    // game sees a drag and not one jump.
    for (int i = 1; i <= 10; ++i) {
        game.sim.Move(middle + Vec2{0, -20.0f * i});  // drag up: further down the map
        game.sim.Frames(1);
    }
    game.sim.Release();
    // The value is read a second after the release, so that any glide left over from the drag is
    // not mistaken for the wheel's work below.
    game.sim.Advance(1);
    float dragged = MapScroll();
    EXPECT_LT(dragged, 0.2f - 0.01f);

    game.engine.GetInput().QueueScroll(middle, 3);  // wheel up: towards the top of the map
    game.sim.Frames(2);
    // The wheel has to raise the value, since 1 is the top of the map. The margin of 0.005 keeps a
    // rounding difference from counting as a scroll.
    EXPECT_GT(MapScroll(), dragged + 0.005f);
}

// A press on a locked entry shakes it and says what opens it: the level before it, or the
// stars of its theme. The line goes after a moment; nothing loads.
TEST(LevelMapTest, ALockedEntryShakesAndSaysWhatItNeeds) {
    struct Case {
        int levelIndex;
        std::map<std::string, int> store;
        const char* entry;
        const char* line;
    };
    // MapLevel10 is index 9 in a theme that is already open, one past the highest unlocked index
    // 8, so it asks for the level before it. MapLevel21 is index 20, and 20 / 10 = 2 is beyond the
    // open theme 1, so it asks for stars.
    const Case cases[] = {{2, {{"totalLevelCount", 8}}, "MapLevel10", "Finish level 9 first"},
                          {15,
                           {{"totalLevelCount", 19}, {"theme", 1}},
                           "MapLevel21",
                           "Stars to open this theme: 36"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        GameTest game(Player("", c.levelIndex, c.store));
        game.sim.Frames(2);
        game.sim.Tap(game.ScreenOf({-3, 0, 0}));
        ASSERT_TRUE(Press(game, "MapButton"));
        game.sim.Advance(1.1f);
        auto* rect = game.Find(c.entry)->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Taken before the press and compared exactly afterwards: the shake must put the entry
        // back on the same x, or repeated presses could move it step by step.
        float home = rect->anchoredPosition.x;
        ReloadMarker marker(game);
        ASSERT_TRUE(Press(game, c.entry));
        game.sim.Frames(3);
        EXPECT_NE(rect->anchoredPosition.x, home) << "it shakes";
        EXPECT_TRUE(game.Shown("MapNotice"));
        EXPECT_EQ(UIManager::instance->mapNoticeText->GetText(), c.line);
        game.sim.Advance(0.5f);
        EXPECT_EQ(rect->anchoredPosition.x, home) << "and comes to rest where it was";
        // The shake and the notice end separately: the entry is at rest after the first half
        // second, while the line is given 1.6 seconds more to go.
        game.sim.Advance(1.6f);
        EXPECT_FALSE(game.Shown("MapNotice"));
        EXPECT_FALSE(marker.Reloaded());
        EXPECT_EQ(game.Summary()["panel"], "map");
    }
}

// While the map scrolls by itself to the player's band, entries pass under the finger: a tap
// then opens nothing. Once it stands, the same tap opens its level.
TEST(LevelMapTest, ATapWhileTheMapScrollsByItselfOpensNothing) {
    GameTest game(Player("", 25, {{"totalLevelCount", 30}, {"theme", 2}}));
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    ASSERT_TRUE(Press(game, "MapButton"));
    // Without this the test could pass for the wrong reason, on a map that had already come to
    // rest.
    ASSERT_TRUE(UIManager::instance->IsMapScrolling());
    ReloadMarker marker(game);
    // MapLevel2 is index 1, well inside the unlocked range of 30, so only the moving map can be
    // what keeps it from opening.
    ASSERT_TRUE(Press(game, "MapLevel2"));
    game.sim.Frames(2);
    EXPECT_FALSE(marker.Reloaded());
    EXPECT_EQ(game.Summary()["panel"], "map");
    ASSERT_TRUE(game.sim.AdvanceUntil([] { return !UIManager::instance->IsMapScrolling(); }, 2));
    // MapLevel27 is index 26, unlocked and in the band of theme 2, where the scroll has just
    // ended.
    ASSERT_TRUE(Press(game, "MapLevel27"));
    game.sim.Frames(1);
    EXPECT_TRUE(marker.Reloaded());
    EXPECT_EQ(Gamedata::GetLevelIndex(), 26);
}

// No theme's badge lies over any entry, on a phone and on a tall one.
TEST(LevelMapTest, BadgesNeverCoverEntries) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        GameStart start = Player("", 2, {{"totalLevelCount", 8}});
        start.screenWidth = w;
        start.screenHeight = h;
        GameTest game(start);
        game.sim.Frames(2);
        game.sim.Tap(game.ScreenOf({-3, 0, 0}));
        ASSERT_TRUE(Press(game, "MapButton"));
        game.sim.Advance(1.1f);
        // Strict comparisons let edges touch: a badge that ends at x 100 does not overlap an entry
        // that begins at x 100.
        auto overlap = [](RectTransform::Rect a, RectTransform::Rect b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                   b.y < a.y + a.height;
        };
        for (auto* theme : UIManager::instance->themeDatas) {
            Node* badge = theme->GetNode().FindChild("Badge");
            // A theme without a Badge child has nothing that could cover an entry, so it is passed
            // over.
            if (!badge) continue;
            auto badgeRect = badge->GetComponent<RectTransform>()->GetScreenRect();
            // Each badge is held against the entries of the whole map, not only those of its own
            // band, because a badge near a band's edge could reach into the next one.
            for (size_t i = 0; i < UIManager::instance->levelStarData.size(); ++i) {
                auto entry =
                    UIManager::instance->levelStarData[i]->GetNode().GetComponent<RectTransform>();
                EXPECT_FALSE(overlap(badgeRect, entry->GetScreenRect()))
                    << theme->GetNode().name << " over level " << i + 1 << " at " << w << "x" << h;
            }
        }
    }
}

}  // namespace
}  // namespace sluice::test
