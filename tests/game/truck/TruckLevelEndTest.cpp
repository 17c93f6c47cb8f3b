#include <gtest/gtest.h>

#include "GameCalls.h"
#include "GameTest.h"
#include "core/Gamedata.h"
#include "truck/TruckManager.h"

namespace sluice::test {
namespace {

TEST(TruckLevelEndTest, WaterThroughAStarWinsWithOneStarAndDrivesOff) {
    GameTest game(StartOn("through-star"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    EXPECT_FALSE(truck->isLevelNotCompleted);
    EXPECT_TRUE(game.Shown("PreLevelCompletePanel"));
    game.sim.Advance(10);
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], "won");
    EXPECT_EQ(summary["rating"], 1);
    EXPECT_EQ(summary["panel"], "completed");
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(0)), 1);
    EXPECT_FALSE(truck->digSand);
}

TEST(TruckLevelEndTest, WaterThatMissesTheStarFailsFiveSecondsAfterTheTruckIsFull) {
    GameTest game(StartOn("past-star"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(4.9f);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(0.2f);
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
    EXPECT_TRUE(game.Shown("FailStar1"));
    EXPECT_EQ(game.Summary()["result"], "failed");
    EXPECT_EQ(game.Summary()["panel"], "failed");
}

}  // namespace
}  // namespace sluice::test
