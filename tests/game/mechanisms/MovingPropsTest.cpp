/*
 * Checks the props that move without water on one shared level: pushed crates, bobbing obstacles,
 * a spinner and a portal. Each test starts a fresh game, runs frames or seconds, and compares
 * velocities, heights or angles with values worked out from the game clock. The crates begin with
 * their pushes switched off, so a test decides when the push happens by enabling the component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "MechanismLevel.h"
#include "game/mechanisms/ForceAdd.h"
#include "game/mechanisms/ObstacleMover.h"
#include "game/mechanisms/Portal.h"
#include "game/mechanisms/Rotate.h"
#include "platform/physics/Rigidbody3D.h"

namespace sluice::test {
namespace {

struct PushCase {
    const char* node;
    // A force of 500 over one step of 1/60 s on mass 1 gives a speed of 500 / 60, about 8.33.
    Vec3 velocity;  // after the push's step, mass 1
    bool spins;
};

// A failing case names itself.
void PrintTo(const PushCase& c, std::ostream* out) {
    *out << c.node;
}

class ForceAddTest : public ::testing::TestWithParam<PushCase> {};

// The props level's floating crates hold their pushes switched off; switching one on pushes once.
TEST_P(ForceAddTest, APushActsOnceOnTheFrameAfterItIsSwitchedOn) {
    const PushCase& c = GetParam();
    GameTest game(OnMechanismLevel("props"));
    game.sim.Frames(2);
    Node* n = game.Find(c.node);
    auto* body = n->GetComponent<Rigidbody3D>();
    ASSERT_NE(body, nullptr);
    // The push is enabled after the level has settled for two frames, so the next frame is the one
    // that carries it.
    n->GetComponent<ForceAdd>()->SetEnabled(true);
    game.sim.Frames(1);
    EXPECT_NEAR(body->GetVelocity().z, c.velocity.z, 1e-3f);
    EXPECT_NEAR(body->GetVelocity().x, c.velocity.x, 1e-3f);
    // The squared spin must exceed 0.01, a rate of 0.1, so that rounding noise does not count as
    // spinning.
    EXPECT_EQ(body->GetAngularVelocity().SqrMagnitude() > 0.01f, c.spins);
    // A push repeated on each frame would reach about 258 by now instead of 8.33.
    game.sim.Frames(30);
    EXPECT_NEAR(body->GetVelocity().z, c.velocity.z, 1e-3f) << "only once";
}

// The node names double as test names, so they must be unique and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pushes, ForceAddTest,
    ::testing::Values(PushCase{"Pushed", {0, 0, -500.0f / 60}, false},
                      PushCase{"LongPush", {0, 0, -500.0f / 60}, false},  // length doesn't count
                      PushCase{"ZeroSpin", {0, 0, -500.0f / 60}, false},
                      PushCase{"Spun", {0, 0, -500.0f / 60}, true}),
    [](const auto& info) { return std::string(info.param.node); });

TEST(ForceAddTest, NormaliseKeepsTheDirectionAndDropsTinyVectors) {
    // The length is 5, so 3 becomes 0.6 and -4 becomes -0.8.
    EXPECT_EQ(ForceAdd::Normalise({0, 3, -4}), Vec3(0, 0.6f, -0.8f));
    // The cut-off lies between these two lengths: 0.00001 gives the zero vector, 0.00002 a full
    // unit vector.
    EXPECT_EQ(ForceAdd::Normalise({0, 0, 0.00001f}), Vec3());
    EXPECT_EQ(ForceAdd::Normalise({0, 0, 0.00002f}), Vec3(0, 0, 1));
}

TEST(ForceAddTest, APushWithoutABodyDoesNothing) {
    GameTest game(OnMechanismLevel("props"));
    game.sim.Frames(1);
    Node* n = game.Find("NoBody");
    n->GetComponent<ForceAdd>()->SetEnabled(true);
    game.sim.Frames(5);
    EXPECT_EQ(n->GetPosition(), Vec3(0, -4.5f, 0));
}

// The expected height: 1.5 up and down with a period of 5 s, so the top comes at 1.25 s.
float Swing(float t) {
    return 1.5f * std::sin(2 * std::numbers::pi_v<float> * t / 5);
}

TEST(MovingPropsTest, BobbersSwingInStepWithTheGameClockAndStandStillWhenPaused) {
    GameTest game(OnMechanismLevel("props"));
    Node* bobber = game.Find("Bobber");
    Node* late = game.Find("LateBobber");
    game.sim.Advance(1.3f);
    // The clock is read back, since start-up frames and whole steps can make it differ from the
    // 1.3 s asked for.
    float t = game.engine.GetTime().time;
    EXPECT_NEAR(bobber->GetPosition().y, Swing(t), 1e-3f);
    late->SetActive(true);  // made at another time, swinging in step
    game.sim.Advance(2.1f);
    t = game.engine.GetTime().time;
    EXPECT_NEAR(bobber->GetPosition().y, Swing(t), 1e-3f);
    EXPECT_NEAR(late->GetPosition().y, bobber->GetPosition().y, 1e-3f);
    EXPECT_EQ(bobber->GetComponent<ObstacleMover>()->originalY, 0.0f);

    // The simulation still advances, but game time stands still, so the height must match exactly.
    game.engine.GetTime().timeScale = 0;
    float held = bobber->GetPosition().y;
    game.sim.Advance(1);
    EXPECT_EQ(bobber->GetPosition().y, held);
}

TEST(MovingPropsTest, TheSpinnerTurnsAHundredDegreesASecondAboutTheVertical) {
    GameTest game(OnMechanismLevel("props"));
    Node* spinner = game.Find("Spinner");
    game.sim.Frames(1);
    float start = spinner->GetComponent<Rotate>()->angle.y;
    float t0 = game.engine.GetTime().time;
    game.sim.Advance(1.5f);
    float turned = spinner->GetComponent<Rotate>()->angle.y - start;
    // About 150 degrees for the 1.5 s, measured against the time that really passed.
    EXPECT_NEAR(turned, 100 * (game.engine.GetTime().time - t0), 1e-2f);
    Vec3 euler = spinner->GetRotation().EulerAngles();
    // The component's angle is reduced to below 360 to match the range of the Euler reading.
    EXPECT_NEAR(euler.y, std::fmod(start + turned, 360.0f), 0.05f);
    // The remainder turns a reading such as 359.99 into -0.01, so a tiny tilt to either side of
    // zero passes.
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 0.05f);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.05f);

    game.engine.GetTime().timeScale = 0;
    Quat held = spinner->GetRotation();
    game.sim.Advance(1);
    EXPECT_EQ(spinner->GetRotation(), held);
}

TEST(MovingPropsTest, APortalKnowsItsExit) {
    GameTest game(OnMechanismLevel("props"));
    // The exit is compared after one frame, as the very same node and not just one of equal name.
    game.sim.Frames(1);
    EXPECT_EQ(game.Get<Portal>()->out_, game.Find("PortalExit"));
}

}  // namespace
}  // namespace sluice::test
