#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/mechanisms/StarManager.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Script.h"

namespace sluice::test {
namespace {

// The tall level (Level (7), two screens high) played by its recorded strokes: from the pool
// down through the star, and on to the truck as the camera follows the water.
TEST(TallLevelTest, DiggingFromThePoolThroughTheStarToTheTruckWinsWithTheCameraAtTheBottom) {
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    GameTest game(start);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(TestLevels("tall") + "/win.script", error)) << error;
    game.sim.UseScript(script);
    auto* follower = game.Get<CameraFollow>();
    auto* truck = game.Get<TruckManager>();
    auto* star = game.Get<StarManager>();
    game.sim.Frames(1);
    EXPECT_FLOAT_EQ(follower->GetNode().GetPosition().y, 16) << "level 7's start height";

    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 40));
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], "won");
    EXPECT_EQ(summary["rating"], 1);
    EXPECT_TRUE(star->isCompleted);
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(6)), 1);

    // The bottom marker holds the camera above the water in the truck.
    game.sim.Advance(3);
    float bottom = game.Find("CheckPoint01")->GetPosition().y;
    float y = follower->GetNode().GetPosition().y;
    EXPECT_EQ(bottom, -4);
    EXPECT_EQ(y, bottom);
    float lowest = 0;
    ASSERT_TRUE(LevelManager::instance->TrackFirstParticle(lowest));
    EXPECT_GT(y, lowest + 2) << "it does not follow the water into the truck";
    EXPECT_FALSE(truck->isLevelNotCompleted);
}

}  // namespace
}  // namespace sluice::test
