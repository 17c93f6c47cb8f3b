#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/mechanisms/DeleteParticles.h"
#include "game/mechanisms/HotSpikes.h"
#include "game/mechanisms/SpilledWaterRemover.h"
#include "game/mechanisms/StarManager.h"
#include "game/mechanisms/WaterDrainer.h"
#include "game/truck/TruckManager.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice::test {
namespace {

// Hears what the piece on its node hears, by the same road as the piece's own component.
class HeardParticles : public Component {
  public:
    std::set<Node*> entered;     // a touch began or a trigger was entered
    std::map<Node*, int> exits;  // trigger exits, each one
    void OnTriggerEnter2D(Node& other) override { Note(other, entered); }
    void OnCollisionEnter2D(Node& other) override { Note(other, entered); }
    void OnTriggerExit2D(Node& other) override {
        if (other.GetComponent<LiquidParticle>()) ++exits[&other];
    }

  private:
    static void Note(Node& other, std::set<Node*>& into) {
        if (other.GetComponent<LiquidParticle>()) into.insert(&other);
    }
};

// Where every particle in play is after each physics step, against one piece's fixtures, by
// Box2D's own distance function (not the game's): before the step's events reach anyone, so a
// particle a piece switches off is still seen where it touched.
class ParticleWatch : public SceneSystem {
  public:
    struct Piece {
        std::string name;
        Node* node = nullptr;
        HeardParticles* heard = nullptr;
        std::vector<std::pair<b2Fixture*, int>> fixtures;
        b2AABB box;
        bool trigger = false;
        std::set<Node*> reached;  // centre inside a trigger, or within a hair of a solid
        std::set<Node*> near;     // within a few hundredths
        std::set<Node*> insideNow;
        std::set<Node*> left;  // was inside a trigger, then out or switched off
    };
    explicit ParticleWatch(Scene& s) : scene(s) {}
    int Order() const override { return -1000; }  // its AfterFixedStep before the world's

    std::vector<Piece> pieces;

    void Watch(Node& node, const std::string& name) {
        Piece p;
        p.name = name;
        p.node = &node;
        p.heard = node.AddComponent<HeardParticles>();
        PhysicsWorld2D& world = scene.GetSystem<PhysicsWorld2D>();
        world.Flush();
        std::set<const Collider2D*> colliders;
        for (Collider2D* c : scene.FindObjectsOfType<Collider2D>()) {
            Rigidbody2D* rb = c->GetAttachedRigidbody();
            if (&c->GetNode() == &node || (rb && &rb->GetNode() == &node)) colliders.insert(c);
        }
        p.box.lowerBound.Set(1e9f, 1e9f);
        p.box.upperBound.Set(-1e9f, -1e9f);
        for (b2Body* b = world.Native().GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                auto* owner = reinterpret_cast<FixtureOwner*>(f->GetUserData().pointer);
                if (!owner || !colliders.count(owner->collider)) continue;
                p.trigger = f->IsSensor();
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    p.fixtures.push_back({f, child});
                    p.box.Combine(f->GetAABB(child));
                }
            }
        }
        EXPECT_FALSE(p.fixtures.empty()) << name << " has no fixture";
        pieces.push_back(std::move(p));
    }

    void AfterFixedStep() override {
        for (LiquidSpawner* s : scene.FindObjectsOfType<LiquidSpawner>()) {
            for (LiquidParticle* particle : s->Particles()) {
                Node& n = particle->GetNode();
                Rigidbody2D* rb = particle->GetRigidbody();
                bool inPlay = particle->IsActive() && rb && !rb->IsKinematic();
                for (Piece& p : pieces) {
                    bool inside = inPlay && Look(p, n, rb->GetPosition(), particle->GetRadius());
                    if (p.insideNow.count(&n) && !inside) p.left.insert(&n);
                    if (inside)
                        p.insideNow.insert(&n);
                    else
                        p.insideNow.erase(&n);
                }
            }
        }
    }

  private:
    // Notes how near the particle is; answers whether it is inside the trigger.
    bool Look(Piece& p, Node& n, Vec2 at, float radius) {
        constexpr float kHair = 0.003f, kNear = 0.06f;
        b2Vec2 c(at.x, at.y);
        if (c.x < p.box.lowerBound.x - 1 || c.y < p.box.lowerBound.y - 1 ||
            c.x > p.box.upperBound.x + 1 || c.y > p.box.upperBound.y + 1)
            return false;
        float gap = 1e9f, core = 1e9f;  // from the circle's edge, and from its centre
        for (auto [f, child] : p.fixtures) {
            b2CircleShape point;
            point.m_radius = 0;
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), child);
            in.proxyB.Set(&point, 0);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB.Set(c, 0);
            in.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            core = std::min(core, out.distance);
            gap = std::min(gap, out.distance - radius);
        }
        if (gap < kNear) p.near.insert(&n);
        bool reached = p.trigger ? core <= 0 : gap < kHair;
        if (reached) p.reached.insert(&n);
        return p.trigger && core <= 0;
    }

    Scene& scene;
};

struct Case {
    const char* level;
    int levelIndex;
    const char* piece;  // what the pieces are, for the message
    float seconds;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.piece << " on " << c.level;
}

class ParticleContactsTest : public ::testing::TestWithParam<Case> {};

template <class T>
void WatchAll(GameTest& game, ParticleWatch& watch, const std::string& name) {
    for (T* piece : game.GetScene().FindObjectsOfType<T>()) watch.Watch(piece->GetNode(), name);
}

// Each piece the game reacts to hears every particle that reached it, and none that stayed away:
// a star, the truck's count, a spill pit, a drain, a deleting bar and hot spikes, each on a
// small level whose water runs to it by itself.
TEST_P(ParticleContactsTest, EveryParticleThatReachesAPieceIsHeardByIt) {
    const Case& c = GetParam();
    GameTest game(StartOn(c.level, c.levelIndex, {{"gameStart", 1}}));
    game.sim.Frames(1);
    auto& watch = game.GetScene().GetSystem<ParticleWatch>();
    std::string piece = c.piece;
    if (piece == "star") WatchAll<StarManager>(game, watch, piece);
    if (piece == "truck") WatchAll<TruckManager>(game, watch, piece);
    if (piece == "spill pit") WatchAll<SpilledWaterRemover>(game, watch, piece);
    if (piece == "drain") WatchAll<WaterDrainer>(game, watch, piece);
    if (piece == "deleting bar") WatchAll<DeleteParticles>(game, watch, piece);
    if (piece == "hot spikes") WatchAll<HotSpikes>(game, watch, piece);
    ASSERT_FALSE(watch.pieces.empty());
    game.sim.Advance(c.seconds);

    int reached = 0;
    for (const ParticleWatch::Piece& p : watch.pieces) {
        reached += static_cast<int>(p.reached.size());
        for (Node* n : p.reached)
            EXPECT_TRUE(p.heard->entered.count(n))
                << p.name << " missed a particle that reached it";
        for (Node* n : p.heard->entered)
            EXPECT_TRUE(p.near.count(n)) << p.name << " heard a particle that never came near";
        if (!p.trigger) continue;
        // Every particle that left the trigger (or was switched off in it) was heard leaving.
        for (Node* n : p.left)
            EXPECT_TRUE(p.heard->exits.count(n)) << p.name << " missed a particle leaving it";
    }
    EXPECT_GT(reached, 5) << "the water reached the pieces";
    if (piece == "truck") {
        int water = 0, lava = 0;
        for (const auto& [n, count] : watch.pieces.front().heard->exits) {
            water += n->CompareTag("Metaball_liquid") ? count : 0;
            lava += n->CompareTag("Player") ? count : 0;
        }
        auto* truck = game.Get<TruckManager>();
        // Lava in the truck stops the count; till then each water exit is one more.
        EXPECT_EQ(truck->isLavaInsideTruck, lava > 0);
        if (lava == 0) {
            EXPECT_EQ(truck->collectedWPCount, water) << "one count a water exit";
        }
        if (std::string(c.level) == "lava-first") {
            EXPECT_GT(lava, 0) << "the lava came first";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ParticleContactsTest,
    ::testing::Values(Case{"through-star", 0, "star", 6}, Case{"through-star", 0, "truck", 12},
                      Case{"truck-load", 0, "truck", 12}, Case{"lava-first", 0, "truck", 8},
                      Case{"spill", 1, "spill pit", 6}, Case{"drain", 0, "drain", 6},
                      Case{"delete", 0, "deleting bar", 6}, Case{"hot-spike", 0, "hot spikes", 6}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = std::string(info.param.piece) + "_" + info.param.level;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace sluice::test
