#include <gtest/gtest.h>

#include "MechanismLevel.h"
#include "game/mechanisms/ExtraMechanisms.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice::test {
namespace {

// Reads the gear's speed in each physics step after the gear's own clamp (components step in
// the order they were made), which is the speed the step starts from.
class Speedometer : public Component {
  public:
    Rigidbody2D* rb = nullptr;
    float fastest = 0;
    void FixedUpdate() override { fastest = std::max(fastest, rb->GetVelocity().Magnitude()); }
};

// The gear level: a gear plugs the channel, held by its constraints, until the water reaches it.
TEST(ExtraMechanismsTest, TheGearFallsWhenWaterReachesItAndNeverFasterThanItsLimit) {
    GameTest game(OnMechanismLevel("gear"));
    auto* gear = game.Get<ExtraMechanisms>();
    ASSERT_NE(gear, nullptr);
    Rigidbody2D* rb = gear->rb;
    game.sim.Frames(1);
    EXPECT_NE(rb->GetConstraints(), 0);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return rb->GetConstraints() == 0; }, 5));
    EXPECT_GT(WaterBelow(game, 1.2f), 0) << "released by the water that reached it";
    auto* meter = gear->GetNode().AddComponent<Speedometer>();
    meter->rb = rb;
    EXPECT_EQ(WaterBelow(game, -0.8f), 0);
    float lastY = rb->GetPosition().y, fell = 0;
    for (int i = 0; i < 180; ++i) {
        game.sim.Frames(1);
        float y = rb->GetPosition().y;
        fell += lastY - y;
        lastY = y;
    }
    EXPECT_GT(fell, 3) << "it fell";
    EXPECT_LE(meter->fastest, gear->maxSpeed + 1e-4f);
    EXPECT_GT(meter->fastest, gear->maxSpeed * 0.99f);
    // Within a step, gravity and the water pressing on it add a little.
    EXPECT_GT(fell / 3, gear->maxSpeed * 0.9f);
    EXPECT_LT(fell / 3, gear->maxSpeed * 1.25f);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "won"; }, 12));
}

TEST(ExtraMechanismsTest, AGearThatIsNotAFallingGearIgnoresWater) {
    GameTest game(OnMechanismLevel("gear"));
    auto* gear = game.Get<ExtraMechanisms>();
    ASSERT_NE(gear, nullptr);
    gear->GearFall = false;
    game.sim.Advance(6);
    EXPECT_NE(gear->rb->GetConstraints(), 0);
    EXPECT_NEAR(gear->GetNode().GetPosition().y, 0, 0.01f);
    EXPECT_EQ(WaterBelow(game, -0.8f), 0);
}

}  // namespace
}  // namespace sluice::test
