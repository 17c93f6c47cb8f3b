/*
 * Builds small 2D scenes from colliders of different shapes, lets the engine run for a few
 * simulated seconds and checks where a ball ends up. Resting heights serve as the measure: a ball
 * at rest sits one radius above the surface, so a wrong size, scale, offset or side shows as a
 * wrong y. Nodes and colliders are set up before the first frame in each test, and positions are
 * read only after the run.
 */
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace sluice::test {
namespace {

using Collider2DTest = PhysicsTestScene;

// The ramp falls from height 3 at x = -5 to 0 at x = 5. Under the ball at x = -4 it is 2.7 high,
// so the ball drops, slides right and leaves the foot towards the sensor, which spans x 7 to 9.
TEST_F(Collider2DTest, FieldsComeFromContent) {
    Node* root = Load(R"({"nodes": [{"name": "Root", "children": [
        {"name": "Ramp", "position": [0, 0, 0], "components": [
            {"type": "PolygonCollider2D", "friction": 0, "points": [[-5, 0], [5, 0], [-5, 3]]}]},
        {"name": "Ball", "position": [-4, 6, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 1, "constraints": 4},
            {"type": "CircleCollider2D", "radius": 0.2, "friction": 0, "density": 2}]},
        {"name": "Sensor", "position": [8, 0, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
            {"type": "EventRecorder"}]}]}]})");
    ASSERT_NE(root, nullptr);
    Node* ball = root->FindChild("Ball");
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->GetConstraints(), kFreezeRotation);
    RunSeconds(3.0f);
    EXPECT_GT(ball->GetPosition().x, 5.0f);  // slid down the frictionless ramp
    EXPECT_FLOAT_EQ(rb->GetRotation(), 0);
    // Mass comes from density times area: 2 * pi * 0.2 * 0.2, about 0.251.
    EXPECT_NEAR(rb->GetMass(), 2 * 3.14159f * 0.04f, 1e-3f);
    EXPECT_EQ(root->FindChild("Sensor")->GetComponent<EventRecorder>()->Count("enter:Ball"), 1);
}

TEST_F(Collider2DTest, ScaleAndOffsetApply) {
    Node* ground = Box("Ground", {0, 0}, {1, 1});
    ground->localScale = {10, 2, 1};
    ground->GetComponent<BoxCollider2D>()->offset = {0, 0.5f};  // top at (0.5 + 0.5) * 2
    // At x = 4 the ball lands only because the ground's x scale widens it to -5..5. Its own scale
    // doubles the radius to 0.5, hence the expected 2 + 0.5.
    Node* ball = Ball("Ball", {4, 5}, 0.25f);
    ball->localScale = {2, 2, 1};
    RunSeconds(3.0f);
    EXPECT_NEAR(ball->GetPosition().y, 2 + 0.5f, 0.02f);
}

TEST_F(Collider2DTest, ChildColliderJoinsTheParentsBody) {
    Node* body = GetScene().CreateNode("Body");
    body->localPosition = {0, 3, 0};
    body->AddComponent<Rigidbody2D>();
    Node* foot = GetScene().CreateNode("Foot", body);
    foot->localPosition = {0, -1, 0};
    foot->AddComponent<CircleCollider2D>()->radius = 0.5f;
    Box("Ground", {0, -0.5f}, {10, 1});
    RunSeconds(3.0f);
    // The body rests on its child's disc: one unit plus the radius above the ground.
    EXPECT_NEAR(body->GetPosition().y, 1.5f, 0.03f);
    // The foot has no Rigidbody2D, so its collider must report the one on the parent node.
    EXPECT_EQ(foot->GetComponent<Collider2D>()->GetAttachedRigidbody(),
              body->GetComponent<Rigidbody2D>());
}

TEST_F(Collider2DTest, ConcavePolygonHoldsABallInItsNotch) {
    // A U shape: the ball falls into the notch and stays between the arms.
    Node* cup = GetScene().CreateNode("Cup");
    // The notch floor is at y = 1, so the ball rests at 1 + 0.3. Were the outline filled to its
    // convex hull, the ball would stop on top at 2.3.
    cup->AddComponent<PolygonCollider2D>()->points = {{-2, 0}, {2, 0},  {2, 2},  {1, 2},
                                                      {1, 1},  {-1, 1}, {-1, 2}, {-2, 2}};
    Node* ball = Ball("Ball", {0.3f, 4}, 0.3f);
    RunSeconds(3.0f);
    EXPECT_NEAR(ball->GetPosition().y, 1.3f, 0.03f);
    // The inner walls at x = -1 and 1 keep the centre within 0.7; the rest is slack.
    EXPECT_LT(std::fabs(ball->GetPosition().x), 0.75f);
}

TEST_F(Collider2DTest, EdgesTwoSidedAndChainsOneSided) {
    Node* edge = GetScene().CreateNode("Edge");
    edge->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {1, 0}};
    Node* fromBelow = Ball("FromBelow", {0, -1}, 0.1f);
    // Negative gravity lifts this ball from y = -1 against the underside of the edge, where it
    // stops one radius below it.
    fromBelow->GetComponent<Rigidbody2D>()->gravityScale = -1;

    // A chain listed left to right collides on its right, which is below it: things fall through.
    Node* chain = GetScene().CreateNode("Chain");
    chain->localPosition = {5, 0, 0};
    auto* c = chain->AddComponent<EdgeCollider2D>();
    c->points = {{-1, 0}, {1, 0}};
    c->oneSided = true;
    Node* fromAbove = Ball("FromAbove", {5, 1}, 0.1f);
    RunSeconds(2.0f);
    EXPECT_NEAR(fromBelow->GetPosition().y, -0.1f, 0.03f);
    EXPECT_LT(fromAbove->GetPosition().y, -5.0f);
}

TEST_F(Collider2DTest, DisabledColliderStopsColliding) {
    Node* ground = Box("Ground", {0, -0.5f}, {10, 1});
    Node* ball = Ball("Ball", {0, 1});
    RunSeconds(1.0f);
    ASSERT_NEAR(ball->GetPosition().y, 0.25f, 0.02f);
    // The ball is already at rest here, so losing its support has to set it moving again without a
    // change to its own node.
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_LT(ball->GetPosition().y, -1.0f);
}

}  // namespace
}  // namespace sluice::test
