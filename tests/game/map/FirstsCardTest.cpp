/*
 * Opens test levels and reads the card that names a kind the player has not met yet. Each round
 * reads the card's title and the stored firstsSeen value, taps once to put the card away and start
 * play, then hands the stored value to a second game, where the same title must not return. A
 * level with nothing new must show no card and store nothing.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/map/FirstsCard.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

std::string CardTitle(GameTest& game) {
    return game.Find("Firsts")
        ->FindChild("Card")
        ->FindChild("Title")
        ->GetComponent<Text>()
        ->GetText();
}

// The first level with each kind names it once per player; the first press goes on to play.
TEST(FirstsCardTest, EachKindIsNamedOnceAndThePressThatStartsPlayPutsItAway) {
    struct Case {
        const char* folder;
        const char* title;
        int bit;
    };
    for (Case c : {Case{"lava-first", "LAVA", 0}, Case{"hot-spike", "HOT SPIKE", 1},
                   Case{"drain", "DRAIN", 3}, Case{"grey-water", "GREY WATER", 6},
                   Case{"wheel", "WATER WHEEL", 9}, Case{"holes", "READY-MADE TUNNELS", 13}}) {
        SCOPED_TRACE(c.folder);
        int seen = 0;
        {
            GameTest game(Player(c.folder, 0));
            game.sim.Frames(2);
            ASSERT_TRUE(game.Shown("Firsts")) << "a card over the waiting level";
            EXPECT_TRUE(game.Shown("Card"));
            EXPECT_EQ(CardTitle(game), c.title);
            seen = Key(game, "firstsSeen");
            // Each kind owns one bit of the stored number: DRAIN has bit 3, so 1 << 3 = 8.
            // Comparing the whole number also proves that no other kind was marked along with it.
            EXPECT_EQ(seen, 1 << c.bit);
            game.sim.Tap(game.ScreenOf({-3, 0, 0}));
            game.sim.Frames(1);
            EXPECT_FALSE(game.Shown("Card"));
            EXPECT_EQ(game.Summary()["panel"], "in-level") << "the same press starts play";
        }
        // The braces above have ended the first game by now, so what it learned reaches this one
        // only through the store value passed here.
        GameTest again(Player(c.folder, 0, {{"firstsSeen", seen}}));
        again.sim.Frames(2);
        // Once per player: a level with a second new kind names that one next time.
        if (again.Shown("Card")) {
            EXPECT_NE(CardTitle(again), c.title);
        }
    }
}

TEST(FirstsCardTest, ALevelWithNothingNewShowsNoCard) {
    GameTest game(Player("through-star", 0));
    game.sim.Frames(2);
    EXPECT_FALSE(game.Shown("Card"));
    // Key answers -1 for a key the store lacks, which tells "nothing written" from a stored 0.
    EXPECT_EQ(Key(game, "firstsSeen"), -1) << "nothing written";
}

}  // namespace
}  // namespace sluice::test
