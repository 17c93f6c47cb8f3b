#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "GameTest.h"
#include "game/camera/CameraFollow.h"
#include "game/core/LevelManager.h"
#include "game/truck/TruckManager.h"

namespace sluice::test {
namespace {

// The tall level with an open channel: its water runs by itself from the pool (y 19 to 21)
// into the truck within the first 3 s, below the camera's start at 16.
GameStart TallOpen(int levelIndex, std::map<std::string, int> store = {{"gameStart", 1}}) {
    GameStart start;
    start.assetDirs = {TestLevels("tall-open")};
    start.levelIndex = levelIndex;
    start.store = std::move(store);
    return start;
}

float CameraY(GameTest& game) {
    return game.Get<CameraFollow>()->GetNode().GetPosition().y;
}

// The press that starts play, on the sand beside the channel (a small hole, nothing more).
void StartPlay(GameTest& game) {
    game.sim.Frames(1);
    game.sim.Tap(game.ScreenOf({-4, 12, 0}));
}

// Before the press that starts play the player looks at the level as it opens: the camera
// stands still, in a game never played and in one played before.
TEST(CameraFollowTest, BeforeThePressThatStartsPlayTheCameraStandsStill) {
    struct Case {
        int gameStart;
        bool press;
        bool moves;
    };
    for (Case c :
         {Case{0, false, false}, Case{1, false, false}, Case{1, true, true}, Case{0, true, true}}) {
        SCOPED_TRACE(std::to_string(c.gameStart) + (c.press ? " pressed" : ""));
        GameTest game(TallOpen(6, {{"gameStart", c.gameStart}}));
        if (c.press) StartPlay(game);
        game.sim.Advance(8);
        if (c.moves)
            EXPECT_LT(CameraY(game), 0);
        else
            EXPECT_EQ(CameraY(game), 16);
    }
}

TEST(CameraFollowTest, FollowingBeginsThreeSecondsInAndEndsAtTheBottomMarker) {
    GameTest game(TallOpen(6));
    StartPlay(game);
    game.sim.Advance(2.9f);
    EXPECT_EQ(CameraY(game), 16) << "the water is already in the truck, but the camera waits";
    game.sim.Advance(1);
    float y = CameraY(game);
    EXPECT_LT(y, 12);
    // The water lies in the truck, far below: every step aims past the marker, none goes there.
    float lowest = y;
    for (int i = 0; i < 12 * 60; ++i) {
        game.sim.Frames(1);
        lowest = std::min(lowest, CameraY(game));
    }
    EXPECT_EQ(lowest, -4);
    EXPECT_EQ(CameraY(game), -4);
}

// A tablet keeps the phone's view height, so the camera stops where it does on a phone; a
// taller phone stops higher, with the same bottom edge.
TEST(CameraFollowTest, TheCameraStopsWithTheViewsBottomEdgeWhereAPhonesIs) {
    struct Case {
        int width, height;
        float stop;
    };
    for (Case c : {Case{540, 960, -4}, Case{768, 1024, -4}, Case{1080, 2400, -1.7778f}}) {
        GameStart start = TallOpen(6);
        start.screenWidth = c.width;
        start.screenHeight = c.height;
        GameTest game(start);
        StartPlay(game);
        game.sim.Advance(16);
        EXPECT_NEAR(CameraY(game), c.stop, 1e-3) << c.width << "x" << c.height;
    }
}

// Under a finger the camera holds still (for half a second after the lift as well, until water
// reaches the truck: TallLevelTest).
TEST(CameraFollowTest, AFingerOnTheScreenFreezesTheCameraUntilItLifts) {
    GameTest game(TallOpen(6));
    StartPlay(game);
    // The open channel fills the truck by itself, and a won level's camera no longer waits for
    // fingers: here the truck asks for more than the pool holds.
    game.Get<TruckManager>()->thisRequiredWPCount = 1000;
    game.sim.Advance(3.5f);
    float before = CameraY(game);
    ASSERT_LT(before, 16);
    game.sim.Press(game.ScreenOf({-4, before - 3, 0}));  // on the sand beside the channel
    game.sim.Frames(1);
    float held = CameraY(game);
    game.sim.Advance(1);
    EXPECT_EQ(CameraY(game), held);
    game.sim.Release();
    // The open channel has water in the truck by now: the view heads for it at once.
    game.sim.Advance(0.3f);
    EXPECT_LT(CameraY(game), held - 0.5f);
}

TEST(CameraFollowTest, WaterAboveTheCameraDoesNotMoveItBeforeFollowingHasBegun) {
    // The tall level itself: its pool sits above the start height until someone digs.
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    start.store = {{"gameStart", 1}};
    GameTest game(start);
    StartPlay(game);
    game.sim.Advance(6);
    EXPECT_EQ(CameraY(game), 16);
    EXPECT_LT(game.Get<LevelManager>()->CurrentSliderPos(), 0)
        << "the water lies above the slider's top";
}

TEST(CameraFollowTest, TheSliderShowsFromTheThirdLevelOnOnceTheCameraHasGoneDown) {
    // Manual mode gives levels 1 and 2 the tall start height of level 7.
    struct Case {
        int levelIndex;
        bool shown;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{6, true}}) {
        GameTest game(TallOpen(c.levelIndex));
        auto* follower = game.Get<CameraFollow>();
        ASSERT_NE(follower, nullptr);
        follower->manualMode = true;
        follower->manualLevel = 7;
        StartPlay(game);
        EXPECT_EQ(CameraY(game), 16) << "level index " << c.levelIndex;
        EXPECT_FALSE(game.Shown("CameraSlider"));
        game.sim.Advance(8);
        EXPECT_LT(CameraY(game), 0) << "level index " << c.levelIndex;
        EXPECT_EQ(game.Shown("CameraSlider"), c.shown) << "level index " << c.levelIndex;
    }
}

}  // namespace
}  // namespace sluice::test
