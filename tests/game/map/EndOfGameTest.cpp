/*
 * Plays the last level to its win and checks what the player meets afterwards: the map, its footer
 * words and the ways on from there. Each game starts from a prepared set of saved keys, mostly
 * those of a player with only the last level left. FinishTheGame brings such a game to the map,
 * and the tests then press buttons, let simulated time pass and read the panel, the words and the
 * saved keys. The footer test skips the playing and opens the map directly on different saves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/map/MapFooter.h"
#include "game/map/ScrollRect_ThemeData.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// Saved keys and level indexes count from 0, so 99 is the level shown as 100.
constexpr int kLast = 99;

// Levels 1 to 99 won with three stars and left forward, every theme open.
std::map<std::string, int> AllButTheLastDone() {
    // Theme 9 is the tenth and last, and 297 is 99 levels at three stars each. The keys have to
    // agree with each other, as the loop below fills in those same 99 levels, 0 to 98.
    std::map<std::string, int> keys{{"theme", 9}, {"totalLevelCount", kLast}, {"starCount", 297}};
    for (int i = 0; i < kLast; ++i) {
        keys["status_level" + std::to_string(i)] = 1;
        keys["rating_level_" + std::to_string(i)] = 3;
    }
    return keys;
}

// Only whether such a button is found matters. The position is filled in because the call asks for
// it, and is dropped.
bool Pressable(GameTest& game, const std::string& name) {
    Vec2 at;
    return game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at) != nullptr;
}

std::string FooterWords(GameTest& game) {
    return game.Get<MapFooter>()->words->GetText();
}

// Wins the last level and presses Next: the map, at its foot.
void FinishTheGame(GameTest& game) {
    // Next becoming pressable is the sign that the level is won.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return Pressable(game, "Next"); }, 30));
    // The rating must already be saved before Next is pressed.
    ASSERT_EQ(Key(game, "rating_level_99"), 3);
    ASSERT_TRUE(Press(game, "Next"));
    game.sim.Advance(1.2f);
    ASSERT_EQ(game.Summary()["panel"], "map");
    // More time passes after the map is up, before callers look at its words, scroll position and
    // buttons.
    game.sim.Advance(1.1f);
}

TEST(EndOfGameTest, NextOnTheWonLastLevelShowsTheMapSayingEveryLevelIsDone) {
    GameTest game(Player("the-end", kLast, AllButTheLastDone()));
    FinishTheGame(game);
    EXPECT_EQ(FooterWords(game), "ALL 100 LEVELS DONE!");
    EXPECT_GT(MapScroll(), 0.0f) << "the words under the last theme, above the player's levels";
    EXPECT_TRUE(Pressable(game, "MapLevel100")) << "the last level in view above the words";
    // Next has nowhere further to go, so the saved level, theme and level count must all stay
    // where they were.
    EXPECT_EQ(Key(game, "Level"), kLast);
    EXPECT_EQ(Key(game, "theme"), 9);
    EXPECT_EQ(Key(game, "totalLevelCount"), kLast);
    // Nothing is left to open: no band is locked, none shows a badge, the last entry is open.
    UIManager* ui = UIManager::instance;
    ASSERT_EQ(ui->themeDatas.size(), 10u);
    for (int t = 0; t < 10; ++t) {
        ThemeData& band = ui->themeDatas[t]->themeData;
        EXPECT_EQ(band.themeField->sprite, ui->unlockedThemeSprites[t]) << t;
        // A band may have no badge field at all, which also counts as showing none.
        if (band.requiredStarsTextField) {
            EXPECT_FALSE(band.requiredStarsTextField->GetNode().IsActiveInHierarchy()) << t;
        }
    }
    EXPECT_TRUE(EntryOpen(kLast));
    EXPECT_TRUE(EntryOpen(0));
}

// Every control the player meets after the end, and where each one leads: always somewhere with
// a way on.
TEST(EndOfGameTest, NothingPressedAfterTheEndLeavesThePlayerStuck) {
    // Presses are made in order, then the panel and the saved zero-based level are compared.
    // MapLevel99 therefore expects 98.
    struct Case {
        std::vector<std::string> presses;  // "back" is the back key
        const char* panel;
        int level;
    };
    for (const Case& c : {
             Case{{"MapBack"}, "completed", kLast},
             Case{{"back"}, "completed", kLast},
             Case{{"MapBack", "Next"}, "map", kLast},
             Case{{"MapBack", "Restart"}, "home", kLast},
             Case{{"MapLevel100"}, "home", kLast},
             Case{{"MapLevel99"}, "home", kLast - 1},
         }) {
        std::string path;
        for (const std::string& p : c.presses) path += p + " ";
        SCOPED_TRACE(path);
        // A new game for each case, so one path's presses cannot affect the next.
        GameTest game(Player("the-end", kLast, AllButTheLastDone()));
        FinishTheGame(game);
        for (const std::string& p : c.presses) {
            if (p == "back")
                game.sim.Back();
            else
                ASSERT_TRUE(Press(game, p)) << p;
            // Lets the panel change finish before the next button is looked up or the result is
            // read.
            game.sim.Advance(1.3f);
        }
        EXPECT_EQ(game.Summary()["panel"], c.panel);
        EXPECT_EQ(Key(game, "Level"), c.level);
        // Ending on the right panel is not enough: the button that leads on must be pressable too.
        if (std::string(c.panel) == "completed") {
            EXPECT_TRUE(Pressable(game, "Next"));
        }
        if (std::string(c.panel) == "map") {
            EXPECT_TRUE(Pressable(game, "MapBack"));
            EXPECT_TRUE(Pressable(game, "MapLevel100"));
        }
        EXPECT_EQ(Key(game, "totalLevelCount"), kLast) << "nothing past the last level opens";
    }
}

TEST(EndOfGameTest, TheFooterTellsWhatIsLeft) {
    struct Case {
        const char* folder;
        std::map<std::string, int> keys;
        const char* words;
    };
    auto skippedOne = AllButTheLastDone();
    skippedOne["status_level40"] = 0;
    auto lastWon = AllButTheLastDone();
    // A single star on the last level is enough for it to count as won.
    lastWon["rating_level_99"] = 1;
    auto lastWonOneSkipped = lastWon;
    // Level 41 keeps its three-star rating and only its status changes, so the footer must not go
    // by ratings alone.
    lastWonOneSkipped["status_level40"] = 0;
    for (const Case& c : {
             Case{"the-end", AllButTheLastDone(), "LEVEL 100 IS THE LAST"},
             Case{"the-end", lastWon, "ALL 100 LEVELS DONE!"},
             Case{"the-end", lastWonOneSkipped, "LEVEL 100 IS THE LAST"},
             Case{"the-end", {}, "LEVEL 100 IS THE LAST"},
         }) {
        SCOPED_TRACE(c.words);
        GameTest game(Player(c.folder, 0, c.keys));
        game.sim.Frames(2);
        // The words are the store's when the map opens.
        CallInFrame(game, [] {
            // Opens the map without playing a level, so the words depend only on the saved keys
            // given to this case.
            UIManager::instance->OnLevelMapButton();
            UIManager::instance->ActivateLevelMap();
        });
        EXPECT_EQ(FooterWords(game), c.words);
    }
}

}  // namespace
}  // namespace sluice::test
