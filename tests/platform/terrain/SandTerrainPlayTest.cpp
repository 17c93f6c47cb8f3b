// Bodies on sand: resting, falling through dug tunnels, and never ending up inside the sand.
#include <random>

#include "PhysicsTestScene.h"
#include "TestShapes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/liquid/LiquidComponents.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/terrain/TerrainComponents.h"

namespace sluice::test {
namespace {

class SandTerrainPlayTest : public PhysicsTestScene {
  protected:
    void RegisterMore(ComponentRegistry& r) override {
        RegisterTerrainComponents(r);
        RegisterLiquidComponents(r);
    }

    // A 6 x 6 slab of half-unit blocks with its lower-left corner at (-3, 0).
    SandTerrain* Slab() {
        Node* n = GetScene().CreateNode("Sand");
        n->tag = "Sand";
        n->localPosition = {-3, 0, 0};
        auto* t = n->AddComponent<SandTerrain>();
        t->blockSize = 0.5f;
        t->columns = 12;
        t->rows = 12;
        return t;
    }
    Vec2 Local(SandTerrain& t, Node& n) { return n.GetPosition().XY() - t.Origin(); }
};

TEST_F(SandTerrainPlayTest, ParticleRestsOnSandAndFallsThroughADugTunnel) {
    SandTerrain* t = Slab();
    Node* drop = Ball("Drop", {0.2f, 8}, 0.1f);
    auto* log = t->GetNode().AddComponent<EventRecorder>();
    RunSeconds(2.0f);
    EXPECT_NEAR(drop->GetPosition().y, 6 + 0.1f, 0.03f);
    EXPECT_EQ(log->Count("hit:Drop"), 1);  // the sand's node hears its contacts

    // A vertical shaft straight through, under the resting particle.
    RingShape shaft(Capsule({3.2f, 6.5f}, {3.2f, -0.5f}, 0.5f));
    t->Cut(shaft);
    RunSeconds(2.0f);
    EXPECT_LT(drop->GetPosition().y, -2.0f);
    EXPECT_NEAR(drop->GetPosition().x, 0.2f, 0.45f);  // stayed in the shaft
}

TEST_F(SandTerrainPlayTest, ParticleInsideACavityRestsOnItsFloor) {
    SandTerrain* t = Slab();
    t->blockSize = 3;  // one block wide enough for a hole wholly inside it
    t->columns = t->rows = 2;
    RingShape cavity(Disc({1.5f, 1.5f}, 1.0f, 24));
    t->Cut(cavity);
    Node* drop = Ball("Drop", {-1.5f, 1.5f}, 0.1f);
    RunSeconds(2.0f);
    EXPECT_NEAR(drop->GetPosition().y, 0.5f + 0.1f, 0.05f);
}

// The side of an untouched block is no collider until its neighbour is dug next to it.
TEST_F(SandTerrainPlayTest, DiggingUpToABlockBorderBaresTheNeighboursSide) {
    SandTerrain* t = Slab();
    t->blockSize = 1;
    t->columns = t->rows = 6;
    // Only column 2 is cut: a pocket whose right wall is column 3's untouched left side.
    struct ColumnTwo : RingShape {
        using RingShape::RingShape;
        bool CheckBlockOverlapping(Vec2 centre, float) override {
            return centre.x > 2 && centre.x < 3;
        }
    } pocket({{2, 2}, {3.5f, 2}, {3.5f, 6.5f}, {2, 6.5f}});
    t->Cut(pocket);
    ASSERT_TRUE(t->IsSolid({3.1f, 3}));
    ASSERT_FALSE(t->IsSolid({2.9f, 3}));
    Node* drop = Ball("Drop", {-3 + 2.5f, 5}, 0.1f);
    drop->GetComponent<Rigidbody2D>()->SetVelocity({8, 0});
    RunSeconds(2.0f);
    Vec2 at = Local(*t, *drop);
    EXPECT_LT(at.x, 3.0f);
    EXPECT_NEAR(at.y, 2.1f, 0.05f);  // on the pocket's floor
}

TEST_F(SandTerrainPlayTest, FastFallOntoThinSandDoesNotTunnel) {
    SandTerrain* t = Slab();
    t->rectangles = {{{0, 2.9f}, {6, 3.0f}}};  // a 0.1-thick shelf
    Node* drop = Ball("Drop", {0, 40}, 0.1f);  // lands at about 25 units per second
    RunSeconds(4.0f);
    EXPECT_NEAR(drop->GetPosition().y, 3.1f, 0.05f);
}

// A falling pool over sand that is dug at random every frame: no particle may end up inside the
// sand or leave the box around it. Once as plain discs, once as liquid, whose pressure pushes
// its particles against the sand as well.
class RandomCutsTest : public SandTerrainPlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RandomCutsTest, RandomCutsUnderAFallingPoolNeverTrapOrLoseParticles) {
    SandTerrain* t = Slab();
    // The box: walls and a floor around the slab, open at the top.
    Box("Floor", {0, -0.5f}, {8, 1});
    Box("Left", {-3.5f, 8}, {1, 18});
    Box("Right", {3.5f, 8}, {1, 18});
    std::vector<Node*> pool;
    if (GetParam()) {
        Node* n = GetScene().CreateNode("Liquid");
        n->localPosition = {0, 6.4f + 1.3f, 0};
        n->SetActive(false);
        auto* spawner = n->AddComponent<LiquidSpawner>();
        spawner->count = 300;
        spawner->radius = 0.1f;
        spawner->spawnSize = {5.9f, 2.6f};
        n->SetActive(true);
        for (LiquidParticle* p : spawner->Particles()) pool.push_back(&p->GetNode());
    } else {
        std::string name = "P";
        for (int i = 0; i < 300; ++i) {
            name.resize(1);
            name += std::to_string(i);
            pool.push_back(Ball(name, {-2.8f + 0.22f * (i % 26), 6.4f + 0.22f * (i / 26)}, 0.1f));
        }
    }
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> ux(-0.5f, 6.5f), uy(-0.5f, 6.5f), step(-0.8f, 0.8f);
    Vec2 finger{3, 6};
    int cutsDone = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        if (frame % 120 == 0) finger = {ux(rng), uy(rng)};  // a new touch
        Vec2 next{std::clamp(finger.x + step(rng), -0.5f, 6.5f),
                  std::clamp(finger.y + step(rng), -0.5f, 6.5f)};
        RingShape cut(frame % 120 == 0 ? Disc(finger, 0.3f, 10) : Capsule(finger, next, 0.3f));
        t->Cut(cut);
        ++cutsDone;
        finger = next;
        Run(1);
        for (Node* p : pool) {
            Vec2 at = p->GetPosition().XY();
            ASSERT_FALSE(t->IsSolid(at - t->Origin()))
                << p->name << " inside the sand at " << at.x << ", " << at.y << " frame " << frame;
            ASSERT_TRUE(at.x > -3.05f && at.x < 3.05f && at.y > -0.05f && at.y < 17)
                << p->name << " escaped to " << at.x << ", " << at.y << " frame " << frame;
        }
    }
    EXPECT_EQ(cutsDone, 2400);
}

INSTANTIATE_TEST_SUITE_P(Pools, RandomCutsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Liquid" : "Discs"; });

}  // namespace
}  // namespace sluice::test
