/*
 * Plays the ball and wheel levels to check that a touch on a trigger opens the door that holds the
 * water back, and that the level can then be won. The tests wait for the "Triggered" log message
 * as the sign of contact, then give the door time to move before comparing positions.
 * DoorController and Wheel each publish a static agent once their scene is running, so a frame or
 * two must pass before it is read, and it must be null again when the game is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MechanismLevel.h"
#include "game/mechanisms/DoorController.h"
#include "game/mechanisms/Wheel.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice::test {
namespace {

// The ball level: a 3D ball tagged "Sphere" rolls down a 3D ramp into the trigger block; the
// block opens the gate that holds the water above the truck.
TEST(DoorTest, TheBallRollingIntoTheTriggerOpensTheGate) {
    LogCapture log;
    GameTest game(OnMechanismLevel("ball"));
    Node* gate = game.Find("Gate");
    Node* ball = game.Find("Ball");
    game.sim.Frames(2);
    ASSERT_NE(DoorController::agent, nullptr);
    EXPECT_EQ(&DoorController::agent->GetNode(), game.Find("DoorControl"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return log.Count("Triggered") > 0; }, 6));
    EXPECT_GT(ball->GetPosition().x, -1.6f) << "it got there by rolling";
    // Checked right at the trigger, before the gate has had time to move out of the way.
    EXPECT_EQ(WaterBelow(game, -0.3f), 0) << "the gate held the water until now";
    game.sim.Advance(1.5f);
    EXPECT_NEAR(gate->GetPosition().x, -2.6f, 1e-3f);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "won"; }, 12));
}

// The wheel level: the water falls on the right of a wheel on its axle, turns it, and its touch
// opens the exit door below.
TEST(DoorTest, WaterTurnsTheWheelAndOpensItsDoor) {
    LogCapture log;
    GameTest game(OnMechanismLevel("wheel"));
    Node* wheelNode = game.Find("Wheel");
    auto* body = wheelNode->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    Node* door = game.Find("ExitDoor");
    game.sim.Frames(2);
    EXPECT_EQ(Wheel::agent, wheelNode->GetComponent<Wheel>());
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return log.Count("Triggered") > 0; }, 5));
    EXPECT_TRUE(door->GetComponent<TweenAnimation>()->IsPlaying());
    float turned = 0, last = body->GetRotation();
    // At 60 frames a second this is 2 s, which also gives the door time to finish its slide before
    // its position is checked.
    for (int i = 0; i < 120; ++i) {
        game.sim.Frames(1);
        // Wraps each frame's change into -180 to 180 so that crossing the end of the angle range
        // does not count as a full turn: from -179 to 179 the raw difference is 358, which becomes
        // -2. This holds while the wheel turns less than half a turn per frame.
        turned += std::remainder(body->GetRotation() - last, 360.0f);
        last = body->GetRotation();
    }
    EXPECT_LT(turned, -30) << "clockwise, pushed down on its right";
    EXPECT_NEAR(wheelNode->GetPosition().x, 0, 1e-3f) << "on its axle";
    EXPECT_NEAR(door->GetPosition().x, -2.4f, 1e-3f);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "won"; }, 12));
}

TEST(DoorTest, TheLastWheelToStartIsTheOneWhoseDoorsOpen) {
    LogCapture log;
    GameTest game(OnMechanismLevel("wheel"));
    game.sim.Frames(1);
    Node* wheelNode = game.Find("Wheel");
    Node* second = game.GetScene().Instantiate(*wheelNode, {3, -8, 0}, Quat::Identity());
    // Emptied before the next frame lets the copy start and become the agent. Water still touches
    // the first wheel, but the doors opened are the agent's, and it has none.
    second->GetComponent<Wheel>()->Doors.clear();
    game.sim.Frames(1);
    EXPECT_EQ(Wheel::agent, second->GetComponent<Wheel>());
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return log.Count("Triggered") > 0; }, 5));
    game.sim.Advance(2);
    EXPECT_EQ(game.Find("ExitDoor")->GetPosition(), Vec3(0, -1.15f, 0)) << "not its wheel's";
    EXPECT_EQ(game.Summary()["result"], "running");
}

TEST(DoorTest, TheRotationSoundIsReportedAndPlayedOnlyWhenThereIsOne) {
    LogCapture log;
    GameTest game(OnMechanismLevel("wheel"));
    game.sim.Frames(1);
    auto* wheel = game.Get<Wheel>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->audioSource, nullptr);
    EXPECT_EQ(wheel->rotationSound, "wheel_turn") << "the level's wheel has its sound";
    // With no sound name, the call must log the lack and leave the source silent; with a name, it
    // must log and play. The counts are exact, so these direct calls have to be the only source of
    // the messages.
    wheel->rotationSound.clear();
    wheel->PlayRotationSound();
    EXPECT_EQ(log.Count("Rotation sound is null"), 1);
    EXPECT_FALSE(wheel->audioSource->IsPlaying());
    wheel->rotationSound = "water_flowing";
    wheel->PlayRotationSound();
    EXPECT_EQ(log.Count("Playing rotation sound"), 1);
    EXPECT_TRUE(wheel->audioSource->IsPlaying());
}

TEST(DoorTest, AgentsDoNotOutliveTheirScene) {
    {
        GameTest game(OnMechanismLevel("ball"));
        game.sim.Frames(1);
        EXPECT_NE(DoorController::agent, nullptr);
    }
    // A static pointer left set would dangle into the destroyed scene. The Wheel check also covers
    // games that earlier tests ran in the same process.
    EXPECT_EQ(DoorController::agent, nullptr);
    EXPECT_EQ(Wheel::agent, nullptr);
}

}  // namespace
}  // namespace sluice::test
