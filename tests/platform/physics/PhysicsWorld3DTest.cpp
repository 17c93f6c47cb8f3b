#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/ConvexCollider3D.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/physics/SphereCollider3D.h"

namespace sluice::test {
namespace {

// Writes down the 3D events its node hears, as "hit:<other>@<step>" and "enter:<other>@<step>".
class Recorder3D : public Component {
  public:
    std::vector<std::string> events;
    // Runs after the event is stored, so the first call sees events.size() == 1; a test below
    // relies on this to act on the first contact alone.
    std::function<void(Node&)> onHit;
    void OnCollisionEnter(Node& other) override {
        Note("hit:", other);
        if (onHit) onHit(other);
    }
    void OnTriggerEnter(Node& other) override { Note("enter:", other); }
    // Counts by prefix because the stored text ends in a step number: "hit:Floor" matches
    // "hit:Floor@12", and "hit:" matches every contact. A name that begins another name counts
    // both, so "hit:Crate" also matches "hit:Crate1@12".
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](auto& e) { return e.rfind(prefix, 0) == 0; }));
    }

  private:
    // Adds the world's step count at the time of delivery, which lets a test tell whether two
    // nodes heard of a contact in the same step.
    void Note(const char* kind, Node& other) {
        int step = GetScene().GetSystem<PhysicsWorld3D>().StepCount();
        events.push_back(kind + other.name + "@" + std::to_string(step));
    }
};

class PhysicsWorld3DTest : public PhysicsTestScene {
  protected:
    void RegisterMore(ComponentRegistry& r) override { r.Register<Recorder3D>("Recorder3D"); }

    PhysicsWorld3D& World3D() { return GetScene().GetSystem<PhysicsWorld3D>(); }
    // A box with a body. At the default size it rests with its centre 0.5 above the floor. The
    // constraints are in place before the first frame, so a frozen crate never starts to fall.
    Node* Crate(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, int constraints = 0) {
        Node* n = GetScene().CreateNode(name);
        n->localPosition = at;
        n->AddComponent<Rigidbody3D>()->constraints = constraints;
        n->AddComponent<BoxCollider3D>()->size = size;
        return n;
    }
    // Has no Rigidbody3D, so it stays put. With the default values its top face is at y = 0.
    Node* Floor(Vec3 at = {0, -0.5f, 0}, Vec3 size = {20, 1, 20}) {
        Node* n = GetScene().CreateNode("Floor");
        n->localPosition = at;
        n->AddComponent<BoxCollider3D>()->size = size;
        return n;
    }
    // Callers use the result without a check, so the node must carry a Rigidbody3D itself; a
    // child's shape node will not do.
    Rigidbody3D* Body(Node* n) { return n->GetComponent<Rigidbody3D>(); }
};

TEST_F(PhysicsWorld3DTest, ABoxFallsOntoAStaticFloorAndRestsThere) {
    Floor();
    Node* crate = Crate("Crate", {0, 3, 0});
    RunSeconds(0.5f);
    float y = crate->GetPosition().y;
    // Half a second of free fall covers 0.5 * 9.81 * 0.25, about 1.23 units, so y must be below
    // 1.97 with the slack of 0.2.
    EXPECT_LT(y, 3 - 0.5f * 9.81f * 0.25f + 0.2f) << "falls freely at first";
    RunSeconds(2.5f);
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->GetPosition().x, 0, 0.01f);
}

TEST_F(PhysicsWorld3DTest, FrozenBodiesStayUntilTheirConstraintsAreCleared) {
    Node* held = Crate("Held", {0, 3, 0}, {1, 1, 1}, kFreeze3DAll);
    // Only height and rotation are frozen. Gravity is on and must not lower it, while the velocity
    // of 1 along x still carries it from 4 to 5 in a second.
    Node* slides = Crate("Slides", {4, 3, 0}, {1, 1, 1}, kFreeze3DPositionY | kFreeze3DRotation);
    Body(slides)->useGravity = true;
    Run(1);
    Body(held)->AddForce({100, 0, 0});
    Body(slides)->SetVelocity({1, 0, 0});
    RunSeconds(1);
    // Compared exactly: with everything frozen, neither the force nor gravity may shift the node
    // at all.
    EXPECT_EQ(held->GetPosition(), Vec3(0, 3, 0));
    EXPECT_NEAR(slides->GetPosition().y, 3, 1e-4f);
    EXPECT_NEAR(slides->GetPosition().x, 5, 0.05f);
    Body(held)->ClearConstraints();
    RunSeconds(1);
    // A free fall of one second covers about 4.9 units, so more than 4 shows that nothing holds
    // the body back.
    EXPECT_LT(held->GetPosition().y, 3 - 4);
}

// Held long enough to fall asleep, a body freed without a push must still drop.
TEST_F(PhysicsWorld3DTest, ABodyHeldStillForSecondsFallsWhenItsConstraintsAreCleared) {
    Node* held = Crate("Held", {0, 3, 0}, {1, 1, 1}, kFreeze3DAll);
    RunSeconds(3);
    EXPECT_EQ(held->GetPosition(), Vec3(0, 3, 0));
    Body(held)->ClearConstraints();
    RunSeconds(1);
    EXPECT_LT(held->GetPosition().y, 3 - 4);
}

TEST_F(PhysicsWorld3DTest, AForceActsForOneStepAndATorqueSpins) {
    Node* n = Crate("Pushed", {0, 0, 0});
    Body(n)->useGravity = false;
    Body(n)->mass = 2;
    Run(1);
    Body(n)->AddForce({0, 0, -120});
    Body(n)->AddTorque({0, 0, 5});
    Run(1);
    // One step of 120 N on 2 kg: 60 units/s² for 1/60 s.
    EXPECT_NEAR(Body(n)->GetVelocity().z, -1, 1e-3f);
    // A force that stayed on would add another unit per second in each of these 30 frames. The
    // distance of 31/60 counts the pushed step as well, which already moves at the new speed.
    Run(30);
    EXPECT_NEAR(Body(n)->GetVelocity().z, -1, 1e-3f) << "the force is gone after its step";
    EXPECT_NEAR(n->GetPosition().z, -31.0f / 60.0f, 0.02f);
    EXPECT_GT(Body(n)->GetAngularVelocity().z, 1);
    EXPECT_NE(n->GetRotation().ZAngle(), 0);
}

TEST_F(PhysicsWorld3DTest, TheSphereOverlapFindsWhatReachesIntoIt) {
    // The top of this floor is at y = -2.5, outside the query's radius of 2, so it must not be
    // listed.
    Floor({0, -3, 0}, {4, 1, 4});
    Crate("Near", {1.5f, 0, 0}, {1, 1, 1}, kFreeze3DAll);
    // Its centre at 2.4 lies outside the sphere and only its lower face reaches in, so a query
    // that compared centres would miss it.
    Crate("Edge", {0, 2.4f, 0}, {1, 1, 1}, kFreeze3DAll);  // its face 1.9 from the centre
    Crate("Far", {0, 0, 4}, {1, 1, 1}, kFreeze3DAll);
    Node* ball = GetScene().CreateNode("Ball");
    ball->localPosition = {-1.2f, 0.5f, 0};
    // A collider without a body is expected in the result too. Its centre is 1.3 from the origin.
    ball->AddComponent<SphereCollider3D>()->radius = 0.3f;
    RunSeconds(3);  // long enough for the frozen ones to fall asleep
    std::vector<std::string> names;
    for (Collider3D* c : World3D().OverlapSphere({0, 0, 0}, 2)) names.push_back(c->GetNode().name);
    // Sorted because the order in which the query returns colliders is not part of the check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Edge", "Near"}));
    EXPECT_TRUE(World3D().OverlapSphere({0, 0, 10}, 1).empty());
}

TEST_F(PhysicsWorld3DTest, ContactsAreDeliveredOnceAfterTheStepToBothSides) {
    Floor();
    // Starts with its lower face 0.2 above the floor, so it lands early in the run and then rests:
    // one touch, one report.
    Node* crate = Crate("Crate", {0, 0.7f, 0});
    auto* crateLog = crate->AddComponent<Recorder3D>();
    Node* floor = GetScene().Find("Floor");
    auto* floorLog = floor->AddComponent<Recorder3D>();
    Node* gate = GetScene().CreateNode("Gate");
    gate->localPosition = {3, 0.5f, 0};
    auto* gateBox = gate->AddComponent<BoxCollider3D>();
    gateBox->isTrigger = true;
    auto* gateLog = gate->AddComponent<Recorder3D>();
    RunSeconds(1);
    EXPECT_EQ(crateLog->Count("hit:Floor"), 1);
    EXPECT_EQ(floorLog->Count("hit:Crate"), 1);
    // Builds the crate's expected log from the floor's entry. From "hit:Crate@12", substr(0, 4)
    // gives "hit:" and substr(9) gives "@12", so the result is "hit:Floor@12": the same step on
    // both sides, and nothing else in the crate's log.
    EXPECT_EQ(crateLog->events,
              (std::vector<std::string>{floorLog->events[0].substr(0, 4) + "Floor" +
                                        floorLog->events[0].substr(9)}));
    // Sliding through the trigger: it is heard, and nothing stops the crate.
    Body(crate)->SetVelocity({6, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(gateLog->Count("enter:Crate"), 1);
    EXPECT_EQ(crateLog->Count("enter:Gate"), 1);
    EXPECT_EQ(gateLog->Count("hit:"), 0);
    // The gate ends at x = 3.5. With its centre past 4, the crate has left the gate completely.
    EXPECT_GT(crate->GetPosition().x, 4);
}

TEST_F(PhysicsWorld3DTest, AHandlerSwitchingABodyOffLeavesTheOtherContactsOfTheStep) {
    Node* floor = Floor();
    auto* log = floor->AddComponent<Recorder3D>();
    // Three crates land in the same step; the first one heard is switched off at once.
    std::vector<Node*> crates;
    for (int i = 0; i < 3; ++i)
        crates.push_back(Crate("Crate" + std::to_string(i), {2.0f * i, 1, 0}));
    // Only the first contact heard switches its crate off. The crates stand 2 apart and are 1
    // wide, so they never touch one another, and all three hits must still arrive.
    log->onHit = [&](Node& other) {
        if (log->events.size() == 1) other.SetActive(false);
    };
    RunSeconds(1);
    EXPECT_EQ(log->Count("hit:"), 3);
    int off = 0;
    for (Node* c : crates) off += !c->IsActiveSelf();
    EXPECT_EQ(off, 1);
}

TEST_F(PhysicsWorld3DTest, AKinematicBodyFollowsItsNodeAndPushes) {
    Floor();
    Node* pusher = Crate("Pusher", {-2, 0.5f, 0});
    Body(pusher)->isKinematic = true;
    Node* crate = Crate("Crate", {0, 0.5f, 0});
    Run(1);
    for (int i = 0; i < 90; ++i) {
        // Ninety frames of 2/60 take the pusher from -2 to 1. There is a gap of 1 unit to close
        // first; after that the centres are one crate width apart, which puts the crate near x =
        // 2.
        pusher->localPosition.x += 2.0f / 60.0f;
        Run(1);
    }
    EXPECT_NEAR(pusher->GetPosition().x, 1, 1e-4f);
    EXPECT_GT(crate->GetPosition().x, 1.9f);
}

TEST_F(PhysicsWorld3DTest, AConvexHullRestsOnItsFlatFace) {
    Floor();
    Node* n = GetScene().CreateNode("Wedge");
    n->localPosition = {0, 2, 0};
    n->AddComponent<Rigidbody3D>();
    // A prism with its flat base at local y = 0, so the node itself comes to rest at 0. Its centre
    // of mass is a third of a unit higher, and using that as the node's position would fail the
    // check.
    n->AddComponent<ConvexCollider3D>()->points = {{-1, 0, -0.5f}, {1, 0, -0.5f}, {0, 1, -0.5f},
                                                   {-1, 0, 0.5f},  {1, 0, 0.5f},  {0, 1, 0.5f}};
    RunSeconds(3);
    EXPECT_NEAR(n->GetPosition().y, 0, 0.05f);
}

TEST_F(PhysicsWorld3DTest, ABodyFromContentWithAChildShapeAndAStandIn) {
    Node* root = Load(R"({"nodes": [{"name": "Piece", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody3D", "mass": 3, "constraints": 126, "planeReach": 0.5},
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}],
        "children": [{"name": "Shape", "components": [
            {"type": "BoxCollider3D", "size": [1, 1, 1]}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* stand = root->GetComponent<Rigidbody2D>();
    ASSERT_NE(stand, nullptr);
    Run(2);
    EXPECT_TRUE(stand->IsKinematic()) << "a 3D body's stand-in is held by it";
    EXPECT_EQ(root->GetPosition(), Vec3(0, 2, 0));
    // Pushed out of the plane towards the viewer, it leaves the 2D world.
    Body(root)->ClearConstraints();
    Body(root)->SetVelocity({0, 0, -3});
    RunSeconds(0.1f);
    EXPECT_TRUE(stand->IsSimulated());
    RunSeconds(0.3f);
    EXPECT_LT(root->GetPosition().z, -0.5f);
    EXPECT_FALSE(stand->IsSimulated());
}

TEST_F(PhysicsWorld3DTest, TheStandInKeepsLiquidOut) {
    // A frozen 3D slab across the way, with its 2D stand-in, under a rain of 2D drops.
    Node* slab = Crate("Slab", {0, 0, 0}, {4, 0.5f, 1}, kFreeze3DAll);
    slab->AddComponent<Rigidbody2D>();
    // The drops are 2D bodies, so this box is what holds them up, not the 3D one. Its top is at y
    // = 0.25.
    slab->AddComponent<BoxCollider2D>()->size = {4, 0.5f};
    // The walls' inner faces are at x = -2 and 2, flush with the slab's ends, so the drops cannot
    // run off the sides.
    Box("Left", {-2.1f, 2}, {0.2f, 4.5f});
    Box("Right", {2.1f, 2}, {0.2f, 4.5f});
    std::vector<Node*> drops;
    for (int i = 0; i < 30; ++i)
        drops.push_back(Ball("Drop", {-1.5f + 0.1f * i, 1.0f + 0.3f * (i % 5)}, 0.08f));
    RunSeconds(3);
    for (Node* d : drops) EXPECT_GT(d->GetPosition().y, 0.25f) << d->GetPosition().x;
    // Once the slab falls out of the way, so do the drops.
    Body(slab)->ClearConstraints();
    Body(slab)->SetVelocity({0, 0, -5});
    RunSeconds(1.5f);
    int below = 0;
    for (Node* d : drops) below += d->GetPosition().y < -1;
    EXPECT_EQ(below, 30);
}

TEST_F(PhysicsWorld3DTest, SwitchedOffBodiesLeaveTheWorldAndComeBackWhereTheirNodeIs) {
    Node* n = Crate("Crate", {0, 5, 0});
    Run(1);
    n->SetActive(false);
    RunSeconds(1);
    EXPECT_NEAR(n->GetPosition().y, 5, 0.01f);
    // Moved while switched off. On its return the body must start from here, not from where it
    // left the world.
    n->localPosition = {2, 8, 0};
    n->SetActive(true);
    RunSeconds(0.25f);
    EXPECT_NEAR(n->GetPosition().x, 2, 1e-4f);
    EXPECT_LT(n->GetPosition().y, 8);
    // A quarter of a second of fall takes about 0.3 units, so y stays between 7 and 8.
    EXPECT_GT(n->GetPosition().y, 7);
    n->Destroy();
    Run(2);
    // Destroying the node must remove its body from the world as well, not just the node from the
    // scene.
    EXPECT_EQ(World3D().BodyCount(), 0);
}

TEST_F(PhysicsWorld3DTest, AColliderSwitchedOnAfterTheStartIsBuiltThen) {
    Node* floor = Floor();
    auto* box = floor->GetComponent<BoxCollider3D>();
    ASSERT_NE(box, nullptr);
    // Disabled before the first frame, so the collider is not there when the simulation starts and
    // enabling it later has to bring it in.
    box->SetEnabled(false);
    Node* crate = Crate("Crate", {0, 2, 0});
    RunSeconds(0.5f);
    EXPECT_LT(crate->GetPosition().y, 1.0f) << "no floor yet";
    // The crate has fallen to about y = 0.77. Putting it back at 3 gives it a clear drop onto the
    // floor that is switched on next.
    crate->localPosition = {0, 3, 0};
    box->SetEnabled(true);
    RunSeconds(2.5f);
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace sluice::test
