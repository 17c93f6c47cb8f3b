/*
 * Builds small node trees in code, without scene files, and checks world placement, activity and
 * rotation. The tests set local values on a parent and a child and then read the world values that
 * follow from the whole chain.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "TestComponents.h"

namespace sluice::test {
namespace {

// Compares with a tolerance on each axis, because turning by 90 degrees in floats leaves tiny
// remainders where exact zeros are expected.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(NodeTest, AnIndexOutOfRangeFailsItsCheckWhenBuiltWithChecks) {
    // Without the checks, the calls below would really use an index that is out of range.
    if (!kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    scene.CreateNode("Only");
    // There is one root, so 1 is the first index that is not valid; for a node without children
    // that is already 0.
    EXPECT_ASSERT(scene.GetRoot(1), "index < RootCount()");
    EXPECT_ASSERT(scene.GetRoot(0)->GetChild(0), "index < ChildCount()");
}

TEST(NodeTest, ReparentingKeepsTheWorldPlacement) {
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    Node* holder = scene.CreateNode("Holder");
    holder->localPosition = {2, 3, 0};
    holder->localRotation = Quat::Euler(0, 0, 90);
    holder->localScale = {2, 2, 2};
    Node* n = scene.CreateNode("N");
    n->localPosition = {1, 1, 0};
    // Passing true reworks the local values so that the world ones stay. The offset (1,1) - (2,3)
    // = (-1,-2), turned back by 90 degrees, is (-2,1), and halved for the scale it gives a local
    // position of (-1,0.5).
    n->SetParent(holder, true);
    ExpectNear(n->GetPosition(), {1, 1, 0});
    EXPECT_EQ(holder->ChildCount(), 1);
    // N has left the list of roots, so Holder is the only one there.
    EXPECT_EQ(scene.RootCount(), 1);
    ExpectNear(n->GetLossyScale(), {1, 1, 1});
    n->SetParent(nullptr, false);
    EXPECT_EQ(scene.RootCount(), 2);
}

TEST(NodeTest, ChildTransformsComposeAndInvert) {
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    Node* parent = scene.CreateNode("P");
    parent->localPosition = {10, 0, 0};
    parent->localRotation = Quat::Euler(0, 0, 90);
    Node* child = scene.CreateNode("C", parent);
    child->localPosition = {1, 0, 0};
    // (1,0) turned by 90 degrees is (0,1), and adding the parent's (10,0) gives (10,1).
    ExpectNear(child->GetPosition(), {10, 1, 0});
    ExpectNear(parent->InverseTransformPoint({10, 1, 0}), {1, 0, 0});
    // Takes a world position, so the local one has to become (0,10) to undo the parent's turn and
    // offset.
    child->SetPosition({0, 0, 0});
    ExpectNear(child->GetPosition(), {0, 0, 0});
}

TEST(NodeTest, ActiveInHierarchyFollowsAncestorsAndTellsComponents) {
    Calls().clear();
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    Node* parent = scene.CreateNode("P");
    Node* child = scene.CreateNode("C", parent);
    auto* rec = child->AddComponent<Recorder>();
    rec->label = std::string("c");  // a literal assigned here gives GCC 12 a false -Wrestrict
    parent->SetActive(false);
    // The child's own flag is untouched; only the combined state follows the parent.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_FALSE(rec->IsActiveAndEnabled());
    EXPECT_EQ(Calls().back(), "c.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(Calls().back(), "c.OnEnable");
    EXPECT_EQ(scene.FindGameObjectsWithTag("").size(), 2u);
}

TEST(NodeTest, EulerRoundTrips) {
    // The angles stay between 0 and 60 because Euler angles are not unique: outside such a range,
    // the same rotation may come back as different numbers.
    for (Vec3 e : {Vec3{10, 0, 0}, Vec3{0, 30, 0}, Vec3{0, 0, 45}, Vec3{20, 40, 60}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        ExpectNear(back, e);
    }
}

}  // namespace
}  // namespace sluice::test
