/*
 * Checks how the 2D world and the scene's nodes keep each other up to date: falling bodies move
 * their nodes, and nodes moved, switched off or destroyed by the game change the world. Each test
 * places balls and boxes, runs frames and compares positions with hand-worked values. The event
 * tests attach recorders to both sides of a contact and compare whole logs, so a repeated or
 * missing report fails as well.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace sluice::test {
namespace {

using PhysicsWorld2DTest = PhysicsTestScene;

TEST_F(PhysicsWorld2DTest, DynamicBodyFallsAndMovesItsNode) {
    Node* ball = Ball("Ball", {0, 10});
    ball->localPosition.z = 3;
    RunSeconds(1.0f);
    Vec3 p = ball->GetPosition();
    // Free fall for one second: 4.9 units, within a step's worth of discretisation.
    EXPECT_NEAR(p.y, 10.0f - 4.905f, 0.1f);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 3);  // depth is the node's own
}

TEST_F(PhysicsWorld2DTest, BallRestsOnAStaticBox) {
    // The box spans y -1 to 0, so its top is at 0 and a ball on it rests at its own radius. Other
    // tests here use the same ground.
    Box("Ground", {0, -0.5f}, {10, 1});
    Node* ball = Ball("Ball", {0, 2}, 0.25f);
    RunSeconds(3.0f);
    EXPECT_NEAR(ball->GetPosition().y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorld2DTest, ChildOfAMovedParentIsWrittenInItsParentsFrame) {
    Node* holder = GetScene().CreateNode("Holder");
    holder->localPosition = {5, 5, 0};
    holder->localRotation = Quat::Euler(0, 0, 90);
    holder->localScale = {2, 2, 1};
    Node* ball = GetScene().CreateNode("Ball", holder);
    // Local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (5, 5). In
    // this frame a fall along world y is a change of local x, so world coordinates written
    // straight into localPosition would send the ball sideways.
    ball->localPosition = {1, 0, 0};  // world (5, 7)
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
    Box("Ground", {5, 0}, {4, 1});
    RunSeconds(3.0f);
    Vec3 p = ball->GetPosition();
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f + 0.2f, 0.02f);  // the parent's scale doubles the radius
}

TEST_F(PhysicsWorld2DTest, GameMovingADynamicNodeTeleportsTheBody) {
    Box("Ground", {0, -0.5f}, {40, 1});
    Node* ball = Ball("Ball", {0, 0.25f});
    RunSeconds(0.5f);
    // The ball is at rest by now. The move has to win over the position the body held, and the one
    // frame after it adds only about 0.003 units of fall, well inside the 0.05 allowed.
    ball->SetPosition({8, 3, 0});
    Run(1);
    EXPECT_NEAR(ball->GetPosition().x, 8, 1e-3f);
    EXPECT_NEAR(ball->GetPosition().y, 3, 0.05f);
}

TEST_F(PhysicsWorld2DTest, StaticColliderFollowsItsNode) {
    Node* ground = Box("Ground", {0, -0.5f}, {2, 1});
    Node* ball = Ball("Ball", {5, 2});
    // One frame runs with the ground at its first place, x -1 to 1, so the move that follows must
    // reach a collider already in the world. Left there, it would miss the ball at x = 5.
    Run(1);
    ground->localPosition = {5, -0.5f, 0};  // slid under the ball
    RunSeconds(2.0f);
    EXPECT_NEAR(ball->GetPosition().y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorld2DTest, KinematicPlatformCarriesABallUp) {
    Node* lift = GetScene().CreateNode("Lift");
    lift->AddComponent<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
    lift->AddComponent<BoxCollider2D>()->size = {4, 0.5f};
    // The ball starts where it would rest: half the lift's height, 0.25, plus its radius, 0.25.
    Node* ball = Ball("Ball", {0, 0.5f});
    RunSeconds(0.5f);
    for (int i = 0; i < 60; ++i) {
        // The node is moved before each frame, in steps of 0.05. Sixty of them raise the lift by
        // 3, and the ball must end the same 0.5 above it.
        lift->localPosition.y += 0.05f;  // 3 units per second
        Run(1);
    }
    // The tight tolerance shows that the ball's weight does not push a kinematic body off its
    // node's position.
    EXPECT_NEAR(lift->GetPosition().y, 3, 1e-4f);
    EXPECT_NEAR(ball->GetPosition().y, 3 + 0.25f + 0.25f, 0.05f);
}

TEST_F(PhysicsWorld2DTest, TriggerCrossingGivesOneEnterThenOneExit) {
    Node* zone = Box("Zone", {0, 0}, {2, 1}, true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    Node* ball = Ball("Ball", {0, 3}, 0.1f);
    auto* ballLog = ball->AddComponent<EventRecorder>();
    // The ball crosses the zone at about 7 units per second, or 0.12 a frame, so it overlaps for
    // some ten frames and must still be reported once.
    RunSeconds(2.0f);
    ASSERT_LT(ball->GetPosition().y, -1.0f);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

TEST_F(PhysicsWorld2DTest, OneContactReportPerTouchStart) {
    Node* ground = Box("Ground", {0, -0.5f}, {10, 1});
    auto* groundLog = ground->AddComponent<EventRecorder>();
    Node* ball = Ball("Ball", {0, 1});
    auto* ballLog = ball->AddComponent<EventRecorder>();
    RunSeconds(2.0f);  // lands and rests: one touch
    EXPECT_EQ(groundLog->events, (std::vector<std::string>{"hit:Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"hit:Ground"}));
    // At 5 units per second upwards the flight lasts about 2 * 5 / 9.81, or 1 second, so the ball
    // is down again within the run.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});  // off and back: a second touch
    RunSeconds(2.0f);
    EXPECT_EQ(groundLog->Count("hit:Ball"), 2);
    EXPECT_EQ(ballLog->Count("hit:Ground"), 2);
}

TEST_F(PhysicsWorld2DTest, SwitchingOffAnInsideBodyReportsItsExit) {
    Node* zone = Box("Zone", {0, 0}, {4, 4}, true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    Node* ball = Ball("Ball", {0, 0}, 0.1f);
    // Without gravity the ball stays inside the zone, so its exit can only come from being
    // switched off.
    ball->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Run(2);
    ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Ball"}));
    ball->SetActive(false);
    Run(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    ball->SetActive(true);
    Run(2);
    // Coming back while still inside counts as a new entry.
    EXPECT_EQ(zoneLog->Count("enter:Ball"), 2);
}

TEST_F(PhysicsWorld2DTest, SwitchingOffOrDestroyingDuringDeliveryIsSafe) {
    // Two balls land in the same step on a ground that removes whatever touches it.
    Node* ground = Box("Ground", {0, -0.5f}, {10, 1});
    auto* log = ground->AddComponent<EventRecorder>();
    Node* a = Ball("A", {-1, 1});
    Ball("B", {1, 1});
    // Removes nodes while the step's events are being handed out. A is only switched off, so its
    // pointer stays usable below; B is destroyed, so it is looked up by name instead.
    log->onHit = [&](Node& other) {
        if (other.name == "A") other.SetActive(false);
        if (other.name == "B") other.Destroy();
        if (other.name == "C") ground->SetActive(false);  // itself, with events still queued
    };
    RunSeconds(1.0f);
    EXPECT_EQ(log->events.size(), 2u);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(GetScene().Find("B"), nullptr);

    Node* c = Ball("C", {0, 1});
    // Same height and radius as C, so both land together; 0.6 apart with radii of 0.25, they do
    // not touch. The check on D needs C's contact to be delivered first, since the handler does
    // nothing for D.
    Node* d = Ball("D", {0.6f, 1});
    RunSeconds(2.0f);
    EXPECT_FALSE(ground->IsActiveSelf());
    EXPECT_EQ(log->Count("hit:C"), 1);
    EXPECT_EQ(log->Count("hit:D"), 0);  // landed in the same step: never heard
    EXPECT_LT(c->GetPosition().y, -5.0f);
    EXPECT_LT(d->GetPosition().y, -5.0f);
}

TEST_F(PhysicsWorld2DTest, BodyOnAnInactiveNodeIsOutOfPlay) {
    Box("Ground", {0, -0.5f}, {10, 1});
    Node* lid = Box("Lid", {0, 2}, {4, 0.2f});
    // Switched off before the first frame, so the lid must never come into play at all.
    lid->SetActive(false);
    Node* ball = Ball("Ball", {0, 4});
    Node* sleeper = Ball("Sleeper", {3, 4});
    sleeper->SetActive(false);
    RunSeconds(2.0f);
    EXPECT_NEAR(ball->GetPosition().y, 0.25f, 0.02f);  // fell through the inactive lid
    EXPECT_FLOAT_EQ(sleeper->GetPosition().y, 4.0f);   // never moved
    sleeper->SetActive(true);
    RunSeconds(2.0f);
    EXPECT_NEAR(sleeper->GetPosition().y, 0.25f, 0.02f);
}

// A small ball at 60 units per second moves 1 unit a step: without the sweep it skips a thin wall.
TEST_F(PhysicsWorld2DTest, FastSmallBallIsStoppedByAThinWallOnlyWhenSwept) {
    for (bool sweep : {true, false}) {
        // Each case needs a new engine, or the second would start with the wall and ball of the
        // first still in the scene.
        SetUp();
        // Changes a copy of the current settings, so the others keep their values.
        PhysicsWorld2D::Settings s = World().GetSettings();
        s.sweepCircles = sweep;
        World().SetSettings(s);
        Box("Wall", {5, 0}, {0.05f, 4});
        Node* ball = Ball("Ball", {0, 0}, 0.1f);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        rb->gravityScale = 0;
        rb->SetVelocity({60, 0});
        RunSeconds(0.5f);
        if (sweep) {
            // The near face of the wall is at 5 - 0.025, and the ball's centre stops one radius
            // before it, at 4.875.
            EXPECT_NEAR(ball->GetPosition().x, 5 - 0.025f - 0.1f, 0.02f);
            EXPECT_LE(rb->GetVelocity().x, 1e-3f);
        } else {
            // Unhindered, the ball covers 30 units in half a second, so passing 10 means the wall
            // did not hold it.
            EXPECT_GT(ball->GetPosition().x, 10.0f);
        }
    }
}

TEST_F(PhysicsWorld2DTest, OverlapPointFindsColliders) {
    Node* zone = Box("Zone", {0, 0}, {2, 2}, true);
    // One frame runs before the query so that the box is in the world. It is a trigger, which
    // shows that point queries find triggers too.
    Run(1);
    auto found = World().OverlapPoint({0.5f, 0.5f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->GetNode(), zone);
    EXPECT_TRUE(World().OverlapPoint({1.5f, 0}).empty());
}

}  // namespace
}  // namespace sluice::test
