/*
 * Steps a physics scene for set times and compares where bodies end up with simple motion sums.
 * The shared fixture supplies the scene, the balls and the stepping. Settings are written either
 * to the body's fields before the first step or through its setters between steps, and both ways
 * must show in the node's position. The tolerances leave room for the error of stepping in small
 * time slices.
 */
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice::test {
namespace {

using Rigidbody2DTest = PhysicsTestScene;

TEST_F(Rigidbody2DTest, VelocitySetBeforeAndAfterTheBodyIsBuilt) {
    Node* a = Ball("A", {0, 0});
    auto* rb = a->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    // With gravity off, the velocity set below is the one cause of movement, so the distance is
    // speed times time.
    rb->gravityScale = 0;
    rb->SetVelocity({2, 0});
    // Read back before any step has run, so the value must be available without the simulation
    // having advanced.
    EXPECT_EQ(rb->GetVelocity(), Vec2(2, 0));
    RunSeconds(1.0f);
    EXPECT_NEAR(a->GetPosition().x, 2, 0.05f);
    // Replaces the whole velocity: x must stay at the 2 units already covered while y goes to -1
    // over the next second.
    rb->SetVelocity({0, -1});
    RunSeconds(1.0f);
    EXPECT_NEAR(a->GetPosition().x, 2, 0.05f);
    EXPECT_NEAR(a->GetPosition().y, -1, 0.05f);
    EXPECT_NEAR(rb->GetVelocity().y, -1, 1e-4f);
}

TEST_F(Rigidbody2DTest, GravityScaleAndSimulatedSwitch) {
    Node* floating = Ball("Floating", {0, 0});
    floating->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Node* frozen = Ball("Frozen", {2, 0});
    auto* frozenBody = frozen->GetComponent<Rigidbody2D>();
    ASSERT_NE(frozenBody, nullptr);
    // Written as a plain field before the first step; the later changes, made to a body already
    // stepped, go through the setters.
    frozenBody->simulated = false;
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(floating->GetPosition().y, 0);
    EXPECT_FLOAT_EQ(frozen->GetPosition().y, 0);
    frozenBody->SetSimulated(true);
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(2);
    RunSeconds(1.0f);
    // Free fall from rest for one second covers 0.5 * 9.8 = 4.9 units, and twice that at scale 2.
    // Matching these also shows that no speed built up during the first second.
    EXPECT_NEAR(frozen->GetPosition().y, -4.9f, 0.15f);
    EXPECT_NEAR(floating->GetPosition().y, -9.8f, 0.3f);
}

// One row per set of flags; the three bools say which motions must still be visible with those
// flags set.
struct ConstraintCase {
    const char* name;
    int flags;
    bool xMoves, yMoves, turns;
};

// The scene fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base class.
class Rigidbody2DConstraintTest : public PhysicsTestScene,
                                  public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(Rigidbody2DConstraintTest, FrozenAxesStayPut) {
    const ConstraintCase& c = GetParam();
    Node* n = GetScene().CreateNode("Box");
    n->localPosition = {0, 5, 0};
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->constraints = c.flags;
    n->AddComponent<BoxCollider2D>();
    // The box is pushed along x and spun while gravity pulls it down. In half a second a free box
    // covers 1.5 units sideways, falls about 1.2 and turns by 45, well past the thresholds below.
    rb->SetVelocity({3, 0});
    rb->SetAngularVelocity(90);
    RunSeconds(0.5f);
    Vec3 p = n->GetPosition();
    // Comparing two bools tests both directions: a frozen axis that moves fails, and so does a
    // free axis that stays still.
    EXPECT_EQ(std::fabs(p.x) > 0.5f, c.xMoves) << p.x;
    EXPECT_EQ(p.y < 4.5f, c.yMoves) << p.y;
    EXPECT_EQ(std::fabs(rb->GetRotation()) > 10.0f, c.turns) << rb->GetRotation();
}

INSTANTIATE_TEST_SUITE_P(
    All, Rigidbody2DConstraintTest,
    ::testing::Values(ConstraintCase{"None", kConstraintsNone, true, true, true},
                      ConstraintCase{"FreezeX", kFreezePositionX, false, true, true},
                      ConstraintCase{"FreezeY", kFreezePositionY, true, false, true},
                      ConstraintCase{"FreezeRotation", kFreezeRotation, true, true, false},
                      ConstraintCase{"FreezePosition", kFreezePosition, false, false, true},
                      ConstraintCase{"FreezeAll", kFreezeAll, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody2DTest, ClearingConstraintsReleasesAHeldBody) {
    Node* gear = Ball("Gear", {0, 5});
    auto* rb = gear->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    rb->constraints = kFreezeAll;
    RunSeconds(1.0f);
    EXPECT_NEAR(gear->GetPosition().y, 5, 1e-3f);
    rb->ClearConstraints();
    // Half a second of free fall is about 1.2 units, so the ball ends near 3.8, under the limit of
    // 4.
    RunSeconds(0.5f);
    EXPECT_LT(gear->GetPosition().y, 4.0f);
}

TEST_F(Rigidbody2DTest, KinematicHoldsUntilMadeDynamic) {
    Node* drop = Ball("Drop", {0, 5});
    auto* rb = drop->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    RunSeconds(0.25f);
    rb->SetKinematic(true);
    // Taken straight after the switch, while the ball had been falling for a quarter of a second;
    // that speed must be dropped, not carried on.
    float heldAt = drop->GetPosition().y;
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(drop->GetPosition().y, heldAt);
    EXPECT_EQ(rb->GetVelocity(), Vec2(0, 0));
    rb->SetKinematic(false);
    RunSeconds(0.5f);
    EXPECT_LT(drop->GetPosition().y, heldAt - 0.5f);
}

TEST_F(Rigidbody2DTest, KinematicBodyWithAVelocityMovesItsNode) {
    Node* mover = Ball("Mover", {0, 0}, 0.25f, BodyType2D::Kinematic);
    RunSeconds(0.1f);
    mover->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    RunSeconds(1.0f);
    EXPECT_NEAR(mover->GetPosition().x, 1, 0.03f);
}

TEST_F(Rigidbody2DTest, ReparentingKeepsTheWorldPlace) {
    Node* truck = GetScene().CreateNode("Truck");
    truck->localPosition = {3, 0, 0};
    Node* drop = Ball("Drop", {4, 2}, 0.25f, BodyType2D::Kinematic);
    Run(2);
    // The drop stays at world x 4, which is 1 to the right of the truck at 3. The truck then moves
    // 30 * 0.1 = 3 units, so the drop must end at 7.
    drop->SetParent(truck, true);
    for (int i = 0; i < 30; ++i) {
        truck->localPosition.x += 0.1f;
        // A step after each nudge makes the body follow its parent bit by bit, as it would in
        // play.
        Run(1);
    }
    EXPECT_NEAR(drop->GetPosition().x, 7, 1e-3f);
    // The body must agree with its node; a body left behind at 4 would collide in the wrong place.
    EXPECT_NEAR(drop->GetComponent<Rigidbody2D>()->GetPosition().x, 7, 1e-3f);
}

}  // namespace
}  // namespace sluice::test
