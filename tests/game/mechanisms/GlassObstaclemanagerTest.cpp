#include <gtest/gtest.h>

#include "MechanismLevel.h"
#include "game/mechanisms/GlassObstaclemanager.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice::test {
namespace {

// The glass level: the channel's water falls into a glass whose base sinks from 1.5 to -1.1 over
// 40 particles; at -0.4 the gate in its right wall opens onto a shaft down to the truck.
TEST(GlassObstaclemanagerTest, TheBaseFollowsTheWaterAndTheDoorOpensOnceAtTheThreshold) {
    GameTest game(OnMechanismLevel("glass"));
    auto* glass = game.Get<GlassObstaclemanager>();
    ASSERT_NE(glass, nullptr);
    Node* base = glass->glassBase;
    Node* door = game.Find("GlassDoor");
    auto expected = [&](float water) {
        float t = Clamp01(water / glass->requiredWater);
        return glass->initialPos + (glass->targetPos - glass->initialPos) * t;
    };
    bool sawOpen = false;
    float openedAtWater = 0, waterBefore = 0;
    while (game.engine.GetTime().time < 12) {
        game.sim.Frames(1);
        float y = base->localPosition.y;
        EXPECT_NEAR(y, expected(glass->collectedWater), 1e-4f) << glass->collectedWater;
        if (!sawOpen) {
            EXPECT_EQ(glass->isDoorOpen, y < glass->threshold) << y;
            EXPECT_EQ(door->GetPosition().y, -0.5f) << "shut until the threshold";
            if (!glass->isDoorOpen) waterBefore = glass->collectedWater;
            if (glass->isDoorOpen) {
                sawOpen = true;
                openedAtWater = glass->collectedWater;
                EXPECT_TRUE(door->GetComponent<TweenAnimation>()->IsPlaying());
            }
        }
        EXPECT_EQ(glass->isDoorOpen, sawOpen);
    }
    ASSERT_TRUE(sawOpen);
    // (1.5 + 0.4) / 2.6 of 40 particles: the 30th is the first below the threshold (a frame of
    // the stream brings several).
    EXPECT_LT(waterBefore, 30);
    EXPECT_GE(openedAtWater, 30);
    EXPECT_GT(glass->collectedWater, glass->requiredWater) << "more water came than it needs";
    EXPECT_FLOAT_EQ(base->localPosition.y, glass->targetPos);
    EXPECT_NEAR(door->GetPosition().y, 1.3f, 1e-4f);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "won"; }, 10));
}

// The line drawn across the glass is where the base has to sink to: the gate opens in the frame
// the base first passes it, and the line spans the glass's inside.
TEST(GlassObstaclemanagerTest, TheThresholdMarkIsWhereTheBaseOpensTheGate) {
    GameTest game(OnMechanismLevel("glass"));
    auto* glass = game.Get<GlassObstaclemanager>();
    ASSERT_NE(glass, nullptr);
    Node* mark = game.Find("ThresholdMark");
    ASSERT_NE(mark, nullptr);
    auto* line = mark->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positions.size(), 2u);
    Vec3 left = mark->TransformPoint(line->positions[0]);
    Vec3 right = mark->TransformPoint(line->positions[1]);
    EXPECT_FLOAT_EQ(left.y, right.y) << "level";
    EXPECT_LT(left.x, -0.8f);  // the glass's inside is 1.6 wide, centred on x = 0
    EXPECT_GT(right.x, 0.8f);
    float markY = left.y;
    Node* base = glass->glassBase;
    ASSERT_GT(base->GetPosition().y, markY) << "an empty glass sits above its mark";
    bool opened = false;
    while (!opened && game.engine.GetTime().time < 12) {
        game.sim.Frames(1);
        opened = glass->isDoorOpen;
        EXPECT_EQ(opened, base->GetPosition().y < markY) << base->GetPosition().y;
    }
    EXPECT_TRUE(opened);
}

TEST(GlassObstaclemanagerTest, ABaseAlreadyBelowTheThresholdOpensTheDoorOnTheFirstParticle) {
    GameTest game(OnMechanismLevel("glass-low"));
    auto* glass = game.Get<GlassObstaclemanager>();
    ASSERT_NE(glass, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return glass->collectedWater > 0; }, 5));
    EXPECT_TRUE(glass->isDoorOpen);
    EXPECT_TRUE(game.Find("GlassDoor")->GetComponent<TweenAnimation>()->IsPlaying());
    // Open for good: the base goes on sinking with the water, up to its target.
    game.sim.Advance(6);
    EXPECT_TRUE(glass->isDoorOpen);
    EXPECT_FLOAT_EQ(glass->glassBase->localPosition.y, glass->targetPos);
}

}  // namespace
}  // namespace sluice::test
