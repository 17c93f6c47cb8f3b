/*
 * Checks a LiquidSpawner from the making of its pool to its drawn surface. Switching the spawner's
 * node on makes the particles; stepping the scene moves them and sends their touches to
 * onParticleCollision; Draw turns them into surfaces grouped by colour. Particles tagged
 * "GreyWater" are held still instead of falling, which the later tests use and check. Fields that
 * shape the pool must be set before the node is switched on.
 */
#include <cmath>

#include "AssertCatcher.h"
#include "PhysicsTestScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/liquid/LiquidComponents.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice::test {
namespace {

// A content-bound handler of a spawner's contact event.
class TouchLog : public Component {
  public:
    // Makes the handler reachable by name, so that the scene text below can bind a spawner's event
    // to it.
    static void Declare(Fields<TouchLog>& f) { f.Method("OnTouch", &TouchLog::OnTouch); }
    void OnTouch(Node& particle, Node& other) {
        // Written before the particle may be switched off, as in "Player>Ground": the particle's
        // tag, then the name of what it met.
        touches.push_back(particle.tag + ">" + other.name);
        // Switches the particle off from inside the contact callback, so the spawner must cope
        // with that while it delivers touches. The first node has to be the particle, since its
        // LiquidParticle is used without a check.
        if (other.name == "Hazard") particle.GetComponent<LiquidParticle>()->SetActive(false);
    }
    std::vector<std::string> touches;
};

class LiquidSpawnerTest : public PhysicsTestScene {
  protected:
    void RegisterMore(ComponentRegistry& r) override {
        // Scene text names components by type, so both kinds must be registered before a test
        // loads one.
        RegisterLiquidComponents(r);
        r.Register<TouchLog>("TouchLog");
    }
    // Made switched off, so the fields are set before it creates its pool.
    LiquidSpawner* Spawner(Vec2 at, int count, std::string tag = "Metaball_liquid") {
        Node* n = GetScene().CreateNode("Spawner");
        n->localPosition = {at.x, at.y, 0};
        n->SetActive(false);
        auto* s = n->AddComponent<LiquidSpawner>();
        s->count = count;
        s->radius = 0.1f;
        // The area is centred on the node: a spawner at (5, 5) fills 4 to 6 both ways.
        s->spawnSize = {2, 2};
        s->particleTag = std::move(tag);
        return s;
    }
};

TEST_F(LiquidSpawnerTest, PoolIsMadeWhenTheSpawnerIsCreated) {
    LiquidSpawner* s = Spawner({5, 5}, 30);
    // No particle exists while the node is off, which is what lets a test still change the fields.
    EXPECT_TRUE(s->Particles().empty());
    s->GetNode().SetActive(true);
    ASSERT_EQ(s->Particles().size(), 30u);
    EXPECT_EQ(s->GetNode().ChildCount(), 30);
    for (LiquidParticle* p : s->Particles()) {
        Node& n = p->GetNode();
        EXPECT_EQ(n.GetParent(), &s->GetNode());
        EXPECT_EQ(n.tag, "Metaball_liquid");
        EXPECT_NE(n.GetComponent<CircleCollider2D>(), nullptr);
        ASSERT_NE(p->GetRigidbody(), nullptr);
        EXPECT_EQ(p->GetRigidbody()->GetBodyType(), BodyType2D::Dynamic);
        EXPECT_FALSE(p->isInsideTruck);
        Vec3 w = n.GetPosition();
        // Centres stay a radius inside the area, so x runs from 4.1 to 5.9; the 1e-4 allows for
        // rounding.
        EXPECT_GE(w.x, 4 + 0.1f - 1e-4f);
        EXPECT_LE(w.x, 6 - 0.1f + 1e-4f);
        EXPECT_GE(w.y, 4 + 0.1f - 1e-4f);
    }
    EXPECT_EQ(s->ActiveCount(), 30);
}

TEST_F(LiquidSpawnerTest, ContentFieldsAndContactEventBoundInContent) {
    // The ground's top is at 0 and the hazard's at 1. Water spans x from -2 to 2 and the hazard
    // starts at 2.5, so Water falls to the ground while Hot, at x 3, lands on the hazard. Both
    // spawners report to the one handler.
    Node* root = Load(R"({"nodes": [{"name": "Level", "children": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Hazard", "position": [3, 0.5, 0],
         "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Handler", "id": "handler", "components": [{"type": "TouchLog"}]},
        {"name": "Water", "position": [0, 1, 0], "components": [
            {"type": "LiquidSpawner", "count": 4, "radius": 0.2, "spawnSize": [4, 0.4],
             "particleTag": "Player", "fillColor": [1, 0.3, 0, 1], "friction": 0.5,
             "onParticleCollision": [{"target": "@handler", "method": "OnTouch"}]}]},
        {"name": "Hot", "position": [3, 3, 0], "components": [
            {"type": "LiquidSpawner", "count": 1, "radius": 0.2, "spawnSize": [0.4, 0.4],
             "onParticleCollision": [{"target": "@handler", "method": "OnTouch"}]}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* water = root->FindChild("Water")->GetComponent<LiquidSpawner>();
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->Particles().size(), 4u);  // one row: 0.42 apart, not touching
    EXPECT_EQ(water->Particles()[0]->GetNode().tag, "Player");
    EXPECT_EQ(water->Particles()[0]->GetColor(), Color(1, 0.3f, 0, 1));
    RunSeconds(2.0f);
    auto& touches = root->FindChild("Handler")->GetComponent<TouchLog>()->touches;
    // Each of the four touched the ground once; the hot one met the hazard and went out.
    EXPECT_EQ(std::count(touches.begin(), touches.end(), "Player>Ground"), 4);
    EXPECT_EQ(std::count(touches.begin(), touches.end(), "Metaball_liquid>Hazard"), 1);
    // Four on the ground and one on the hazard make up the whole list, so no touch was reported
    // twice and none came from particle against particle.
    EXPECT_EQ(touches.size(), 5u);
    auto* hot = root->FindChild("Hot")->GetComponent<LiquidSpawner>();
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->ActiveCount(), 0);
    // Switched off on touching the hazard, it stays where it was: the top at 1 plus its radius of
    // 0.2.
    EXPECT_NEAR(hot->Particles()[0]->GetNode().GetPosition().y, 1.0f + 0.2f, 0.05f);
}

TEST_F(LiquidSpawnerTest, SwitchedOffParticleIsOutOfPlayAndNotDrawn) {
    LiquidSpawner* s = Spawner({0, 5}, 2);
    s->GetNode().SetActive(true);
    LiquidParticle* gone = s->Particles()[0];
    // The particle stays in Particles() after this, so the index of the other one still holds.
    gone->SetActive(false);
    EXPECT_FALSE(gone->IsActive());
    RunSeconds(1.0f);
    // 4.1 is the bottom of the area, 5 - 1, plus the radius of 0.1.
    EXPECT_NEAR(gone->GetNode().GetPosition().y, 4.1f, 1e-4f);  // kept its last place
    // The other particle has fallen, which proves that the scene did run while the first stayed
    // put.
    EXPECT_LT(s->Particles()[1]->GetNode().GetPosition().y, 0.5f);
    EXPECT_EQ(s->ActiveCount(), 1);
    RenderList list;
    s->Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    // A vertex near 4.1 would mean that the switched-off particle is still part of the surface.
    for (auto& v : list.Items()[0].vertices) EXPECT_LT(v.position.y, 1.0f);
}

TEST_F(LiquidSpawnerTest, ColoursFollowTheSpawnerUntilAParticleHasItsOwn) {
    LiquidSpawner* s = Spawner({0, 0}, 3);
    s->GetNode().SetActive(true);
    s->SetFillColor({0, 0, 1, 1});
    s->Particles()[2]->SetColor({1, 0, 0, 1});
    EXPECT_EQ(s->Particles()[0]->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(s->Particles()[2]->GetColor(), Color(1, 0, 0, 1));
    // The second fill colour comes after particle 2 got its own, so it must reach particle 1 and
    // pass particle 2 by.
    s->SetFillColor({0, 1, 0, 1});
    EXPECT_EQ(s->Particles()[1]->GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(s->Particles()[2]->GetColor(), Color(1, 0, 0, 1));
    RenderList list;
    s->Draw(list);
    // Particles 0 and 1 are green and particle 2 is red, hence two items.
    EXPECT_EQ(list.Items().size(), 2u);  // one surface per colour
}

TEST_F(LiquidSpawnerTest, SameColourFromTwoSpawnersIsOneSurface) {
    LiquidSpawner* a = Spawner({0, 0}, 5);
    // The nodes are 0.5 apart and each area is 2 wide, so the areas overlap, and both spawners
    // keep the default colour.
    LiquidSpawner* b = Spawner({0.5f, 0}, 5);
    a->GetNode().SetActive(true);
    b->GetNode().SetActive(true);
    RenderList list;
    a->Draw(list);
    b->Draw(list);  // already drawn by the first
    EXPECT_EQ(list.Items().size(), 1u);
}

// A surface at rest is kept from frame to frame; what changes it shows at once.
TEST_F(LiquidSpawnerTest, ASurfaceAtRestIsKeptAndFollowsAMoveOrAColour) {
    // There is no floor here: ordinary water would fall, and no two frames would match.
    LiquidSpawner* s = Spawner({0, 0}, 6, "GreyWater");  // held where it is made
    s->GetNode().SetActive(true);
    // Runs one step, draws into a fresh list and returns a copy, so that frames can be compared
    // later. If nothing was drawn it returns an empty item, because ASSERT can't be used in a
    // function that returns a value.
    auto frame = [&] {
        RunSeconds(1.0f / 60.0f);
        RenderList list;
        s->Draw(list);
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().empty() ? RenderList::Item{} : list.Items()[0];
    };
    // The sizes are compared first, so the loop can index both vertex lists by the length of one.
    auto same = [](const RenderList::Item& a, const RenderList::Item& b) {
        if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
        for (size_t i = 0; i < a.vertices.size(); ++i)
            if (!(a.vertices[i].position == b.vertices[i].position) ||
                !(a.vertices[i].color == b.vertices[i].color))
                return false;
        return true;
    };
    RenderList::Item first = frame();
    ASSERT_FALSE(first.indices.empty());
    // Nothing changed between these two frames, so positions, colours and indices must all match.
    EXPECT_TRUE(same(frame(), first));

    s->SetFillColor({1, 0, 0, 1});
    RenderList::Item red = frame();
    EXPECT_FALSE(same(red, first));
    // The new colour must be in the vertices themselves, not just differ from the old surface.
    EXPECT_GT(red.vertices[0].color.r, red.vertices[0].color.b);

    Node& moved = s->Particles()[0]->GetNode();
    // Moves the particle through its node and not through its body; the kept surface has to notice
    // this as well.
    moved.localPosition = moved.localPosition + Vec3{0, 3, 0};
    RenderList::Item apart = frame();
    float top = -1e9f;
    for (auto& v : apart.vertices) top = std::max(top, v.position.y);
    // The spawn area ends at y 1, so only the lifted particle can bring the surface above 1.8.
    EXPECT_GT(top, 1.8f) << "the particle lifted from -0.9 to 2.1 shows where it went";
}

TEST_F(LiquidSpawnerTest, GreyWaterIsHeldAndHeldAgainAfterTwoRealSeconds) {
    // The top of the ground is at -5, well below the row that starts at 0.
    Box("Ground", {0, -5.5f}, {20, 1});
    LiquidSpawner* s = Spawner({0, 0}, 3, "GreyWater");
    // The height equals one diameter, so the three particles lie in a single row with their
    // centres at 0.
    s->spawnSize = {3, 0.2f};
    s->GetNode().SetActive(true);
    engine->GetTime().timeScale = 0.5f;  // the hold counts real seconds, not game seconds
    auto body = [&](int i) { return s->Particles()[i]->GetRigidbody(); };
    auto y = [&](int i) { return s->Particles()[i]->GetNode().GetPosition().y; };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body(i)->GetBodyType(), BodyType2D::Kinematic);
    RunSeconds(0.5f);
    // Half a second of gravity hasn't moved it, because a kinematic body ignores gravity.
    EXPECT_FLOAT_EQ(y(0), 0);
    // Woken by live water: particle 0 changes its tag, particle 1 keeps the grey tag.
    body(0)->SetKinematic(false);
    // The tag decides who is held again: particle 0 has left the grey water for good, particle 1
    // still belongs to it. Particle 2 is never woken and serves as the comparison.
    s->Particles()[0]->GetNode().tag = "Metaball_liquid";
    body(1)->SetKinematic(false);
    RunSeconds(1.0f);
    EXPECT_LT(y(1), -0.5f);
    EXPECT_FLOAT_EQ(y(2), 0);
    // The runs add up to 0.5 + 1.0 + 0.55 = 2.05 real seconds, but only 1.025 game seconds at half
    // speed. A hold counted in game time wouldn't have come back yet.
    RunSeconds(0.55f);  // past 2 s of real time since the first frame
    // Particle 1 is caught in mid-fall, so its height is read here and compared after two more
    // seconds.
    float heldAt = y(1);
    EXPECT_EQ(body(1)->GetBodyType(), BodyType2D::Kinematic);
    EXPECT_EQ(body(0)->GetBodyType(), BodyType2D::Dynamic);
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(y(1), heldAt);
    // Particle 0 kept falling and now rests on the ground, a radius above its top.
    EXPECT_NEAR(y(0), -5 + 0.1f, 0.05f);
}

TEST_F(LiquidSpawnerTest, AColourThatIsNoNumberFailsItsCheck) {
    // Without the checks SetColor would take the value and no assertion could be caught, so the
    // test is skipped instead of failing.
    if (!kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    LiquidSpawner* s = Spawner({0, 5}, 1);
    s->GetNode().SetActive(true);
    ASSERT_EQ(s->Particles().size(), 1u);
    // One component that is NaN is enough to fail the check; the other three are finite.
    EXPECT_ASSERT(s->Particles()[0]->SetColor({std::nanf(""), 0, 0, 1}),
                  "a particle's colour is finite");
}

}  // namespace
}  // namespace sluice::test
