#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "GameTest.h"
#include "game/camera/CameraFollow.h"
#include "game/core/LevelManager.h"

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

TEST(CameraFollowTest, BeforeTheGameHasEverStartedTheCameraStandsStill) {
    for (int started : {0, 1}) {
        GameTest game(TallOpen(6, {{"gameStart", started}}));
        game.sim.Advance(8);
        if (started)
            EXPECT_LT(CameraY(game), 0);
        else
            EXPECT_EQ(CameraY(game), 16);
    }
}

TEST(CameraFollowTest, FollowingBeginsThreeSecondsInAndEndsAtTheBottomMarker) {
    GameTest game(TallOpen(6));
    game.sim.Advance(2.95f);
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
        game.sim.Advance(16);
        EXPECT_NEAR(CameraY(game), c.stop, 1e-3) << c.width << "x" << c.height;
    }
}

TEST(CameraFollowTest, AFingerOnTheScreenFreezesTheCameraUntilItLifts) {
    GameTest game(TallOpen(6));
    game.sim.Advance(3.5f);
    float before = CameraY(game);
    ASSERT_LT(before, 16);
    game.sim.Press(game.ScreenOf({-4, before - 3, 0}));  // on the sand beside the channel
    game.sim.Frames(1);
    float held = CameraY(game);
    game.sim.Advance(1);
    EXPECT_EQ(CameraY(game), held);
    game.sim.Release();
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
        follower->manualMode = true;
        follower->manualLevel = 7;
        game.sim.Frames(1);
        EXPECT_EQ(CameraY(game), 16) << "level index " << c.levelIndex;
        EXPECT_FALSE(game.Shown("CameraSlider"));
        game.sim.Advance(8);
        EXPECT_LT(CameraY(game), 0) << "level index " << c.levelIndex;
        EXPECT_EQ(game.Shown("CameraSlider"), c.shown) << "level index " << c.levelIndex;
    }
}

}  // namespace
}  // namespace sluice::test
