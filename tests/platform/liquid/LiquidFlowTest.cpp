// How the liquid behaves, on small fixtures: pools level out, streams hold together, particles
// keep about a diameter apart, and touches between particles are reported as contacts.
#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/liquid/LiquidComponents.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice::test {
namespace {

constexpr float kRadius = 0.15f;

class LiquidFlowTest : public PhysicsTestScene {
  protected:
    void RegisterMore(ComponentRegistry& r) override { RegisterLiquidComponents(r); }

    LiquidSpawner* Pool(const std::string& name, Vec2 at, Vec2 size, int count,
                        std::string tag = "Metaball_liquid", float gravityScale = 1) {
        Node* n = GetScene().CreateNode(name);
        n->localPosition = {at.x, at.y, 0};
        n->SetActive(false);
        auto* s = n->AddComponent<LiquidSpawner>();
        s->count = count;
        s->radius = kRadius;
        s->spawnSize = size;
        s->particleTag = std::move(tag);
        s->gravityScale = gravityScale;
        n->SetActive(true);
        return s;
    }
    // A static box turned by angle degrees about its centre.
    Node* Slab(const std::string& name, Vec2 centre, Vec2 size, float angle) {
        Node* n = Box(name, centre, size);
        n->localRotation = Quat::AngleAxis(angle, {0, 0, 1});
        return n;
    }
    // A box 10 wide with walls 18 high, its floor at 0.
    void Tank() {
        Box("Floor", {0, -0.5f}, {12, 1});
        Box("Left", {-5.5f, 8}, {1, 18});
        Box("Right", {5.5f, 8}, {1, 18});
    }
    static std::vector<Vec2> Positions(const LiquidSpawner& s) {
        std::vector<Vec2> out;
        for (LiquidParticle* p : s.Particles())
            if (p->IsActive()) out.push_back(p->GetNode().GetPosition().XY());
        return out;
    }
};

// The highest particle centre in each column two diameters wide across [left, right].
std::vector<float> SurfaceHeights(const std::vector<Vec2>& at, float left, float right) {
    float width = 4 * kRadius;
    int columns = static_cast<int>((right - left) / width);
    std::vector<float> top(columns, -1e9f);
    for (Vec2 p : at) {
        int c = static_cast<int>(std::floor((p.x - left) / width));
        if (c >= 0 && c < columns) top[c] = std::max(top[c], p.y);
    }
    return top;
}

float Range(const std::vector<float>& v) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

float MeanNearestDistance(const std::vector<Vec2>& at) {
    double sum = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        float best = 1e9f;
        for (size_t j = 0; j < at.size(); ++j)
            if (i != j) best = std::min(best, Vec2::Distance(at[i], at[j]));
        sum += best;
    }
    return static_cast<float>(sum / at.size());
}

TEST_F(LiquidFlowTest, ARestingPoolIsLevelWithinTwoRadiiAfterThreeSeconds) {
    Tank();
    // Packed in rows as levels make their pools; rigid discs kept a heap in the middle.
    LiquidSpawner* s = Pool("Pool", {0, 1.5f}, {10, 3}, 400);
    RunSeconds(3.0f);
    std::vector<float> top = SurfaceHeights(Positions(*s), -4.7f, 4.7f);
    EXPECT_LE(Range(top), 2 * kRadius);
}

TEST_F(LiquidFlowTest, AHeapTippedIntoATankSpreadsOverItsFloor) {
    Tank();
    LiquidSpawner* s = Pool("Heap", {-3.0f, 2.0f}, {4, 4}, 300);
    RunSeconds(6.0f);
    std::vector<Vec2> at = Positions(*s);
    std::vector<float> top = SurfaceHeights(at, -4.7f, 4.7f);
    // 300 particles cover a 10-wide floor a little over two units deep: every column has
    // water and none stands much above the mean.
    for (float h : top) EXPECT_GT(h, 1.0f);
    EXPECT_LE(Range(top), 6 * kRadius);
}

TEST_F(LiquidFlowTest, NeighboursKeepAboutADiameterApartUnderTheirOwnWeight) {
    Tank();
    LiquidSpawner* s = Pool("Deep", {0, 3.0f}, {10, 6}, 800);
    RunSeconds(3.0f);
    float mean = MeanNearestDistance(Positions(*s));
    EXPECT_GT(mean, 1.6f * kRadius);  // squeezed a little, never stacked into each other
    EXPECT_LT(mean, 2.3f * kRadius);  // and not blown apart
}

TEST_F(LiquidFlowTest, AStreamDownASlopingTunnelHasNoGaps) {
    // A tunnel 0.9 wide sloping down at 30 degrees to the right; its roof starts 2 units in,
    // so a column of water above its upper end falls in and runs down it.
    float a = -30 * kDeg2Rad;
    Vec2 axis{std::cos(a), std::sin(a)}, across{-std::sin(a), std::cos(a)};
    auto along = [&](float t, float off) { return axis * t + across * off; };
    Slab("Bed", along(0, -0.55f), {12, 0.2f}, -30);
    Slab("Roof", along(2, 0.55f), {8, 0.2f}, -30);
    Box("Back", along(-5.9f, 0) + Vec2{0, 3}, {0.2f, 8});
    LiquidSpawner* s = Pool("Feed", along(-5.0f, 0) + Vec2{0, 2.5f}, {1.2f, 4}, 120);
    RunSeconds(1.5f);
    // Inside the roofed part, the particles follow each other along the axis with no gap wider
    // than a diameter and a half, from the first to the last.
    std::vector<float> inside;
    for (Vec2 p : Positions(*s)) {
        float t = Vec2::Dot(p, axis), off = Vec2::Dot(p, across);
        if (std::fabs(off) < 0.45f && t > -1.5f && t < 5.5f) inside.push_back(t);
    }
    ASSERT_GT(inside.size(), 20u);
    std::sort(inside.begin(), inside.end());
    float widest = 0;
    for (size_t i = 1; i < inside.size(); ++i) widest = std::max(widest, inside[i] - inside[i - 1]);
    EXPECT_LT(widest, 3 * kRadius);
}

// Box2D does not pair particles; their touches still reach each spawner's contact event, from
// both sides, once per touch.
TEST_F(LiquidFlowTest, ParticlesOfTwoSpawnersReportTheirTouchesFromBothSides) {
    Tank();
    LiquidSpawner* water = Pool("Water", {0, 0.3f}, {10, 0.4f}, 30);
    LiquidSpawner* lava = Pool("Lava", {0, 2.0f}, {0.4f, 0.4f}, 1, "Player");
    std::vector<std::string> fromWater, fromLava;
    water->onParticleCollision.AddListener([&](Node& self, Node& other) {
        if (other.tag != self.tag) fromWater.push_back(other.tag);
    });
    lava->onParticleCollision.AddListener([&](Node& self, Node& other) {
        if (other.name != "Floor") fromLava.push_back(self.tag + ">" + other.tag);
        if (other.tag == "Metaball_liquid") {
            self.GetComponent<LiquidParticle>()->SetActive(false);
            other.GetComponent<LiquidParticle>()->SetActive(false);
        }
    });
    RunSeconds(1.0f);
    ASSERT_EQ(fromLava.size(), 1u);
    EXPECT_EQ(fromLava[0], "Player>Metaball_liquid");
    // The water's side heard the same touch (delivered before the handler switched both off).
    EXPECT_EQ(std::count(fromWater.begin(), fromWater.end(), "Player"), 1);
    EXPECT_EQ(lava->ActiveCount(), 0);
    EXPECT_EQ(water->ActiveCount(), 29);
}

TEST_F(LiquidFlowTest, HeldGreyWaterStopsLiveWaterAndHearsItsTouch) {
    Box("Floor", {0, -0.5f}, {12, 1});
    LiquidSpawner* grey = Pool("Grey", {0, 0.3f}, {3, 0.4f}, 9, "GreyWater");
    LiquidSpawner* drop = Pool("Drop", {0, 2.0f}, {0.4f, 0.4f}, 1);
    int heard = 0;
    grey->onParticleCollision.AddListener([&](Node&, Node& other) {
        if (other.tag == "Metaball_liquid") ++heard;
    });
    RunSeconds(1.5f);
    EXPECT_GE(heard, 1);
    // The drop lies on the held row rather than falling through it.
    float y = drop->Particles()[0]->GetNode().GetPosition().y;
    EXPECT_GT(y, 0.3f + kRadius);
    for (LiquidParticle* p : grey->Particles())
        EXPECT_NEAR(p->GetNode().GetPosition().y, 0.25f, 1e-4f);  // held where they were made
}

// A pool that rested in a cup and then lost its floor runs down the cup's walls: none of it
// stays where it rested, on the walls or in the air.
TEST_F(LiquidFlowTest, WaterLeftAgainstTheWallsOfAnEmptiedCupRunsDownThem) {
    Box("Catch", {0, -6.5f}, {12, 1});
    Node* floor = Box("Floor", {0, -0.1f}, {3.2f, 0.2f});
    Box("Left", {-1.7f, 1.5f}, {0.2f, 3.4f});
    Box("Right", {1.7f, 1.5f}, {0.2f, 3.4f});
    LiquidSpawner* s = Pool("Cup", {0, 0.9f}, {3, 1.8f}, 90);
    RunSeconds(3.0f);  // long enough for the resting water to go to sleep
    ASSERT_GT(Positions(*s).size(), 80u);
    floor->SetActive(false);
    RunSeconds(2.0f);
    for (Vec2 p : Positions(*s))
        EXPECT_LT(p.y, -5.0f + 2 * kRadius) << "left at " << p.x << ", " << p.y;
}

// A pool at rest is flat to 10 pixels of a 540-pixel-wide phone showing 10 units.
TEST_F(LiquidFlowTest, APoolAtRestSettlesFlatToTenPixels) {
    Tank();
    LiquidSpawner* s = Pool("Pool", {0, 1.0f}, {10, 2}, 300);
    RunSeconds(5.0f);
    std::vector<float> top = SurfaceHeights(Positions(*s), -4.7f, 4.7f);
    EXPECT_LE(Range(top), 10.0f / 54.0f);
}

// Water falling fast onto a plate thinner than a particle moves in a step stays on it.
TEST_F(LiquidFlowTest, FastWaterNeverPassesAThinPlate) {
    Tank();
    Box("Plate", {0, 2}, {10, 0.04f});  // wall to wall
    // About 0.6 units a step when it arrives, four particle radii.
    LiquidSpawner* s = Pool("Rain", {0, 12}, {3, 1}, 60, "Metaball_liquid", 6);
    RunSeconds(2.0f);
    std::vector<Vec2> at = Positions(*s);
    ASSERT_EQ(at.size(), 60u);
    for (Vec2 p : at) EXPECT_GT(p.y, 2.0f) << "through the plate at " << p.x;
}

}  // namespace
}  // namespace sluice::test
