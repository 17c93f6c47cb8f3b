/*
 * Fills a node with child circles that act as one pool of liquid and hands them to the scene's
 * LiquidSystem, which moves and draws them. Awake registers the spawner, then either adopts
 * particles already among its children or creates a packed block of new ones; both ways end in the
 * particles list that the system reads when it steps and draws. Start launches a routine that
 * later freezes the particles still tagged as grey water. OnDestroy unregisters the spawner and
 * cuts the particles' links back to it.
 */
#include "platform/liquid/LiquidSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

namespace {
const char* const kGreyWaterTag = "GreyWater";
constexpr float kGreyWaterHoldDelay = 2.0f;  // seconds of real time after the first frame
// Neighbours start this much apart (in diameters) so the pool does not burst on its first step.
constexpr float kPackingGap = 1.02f;
// Half the square root of 3: with a sideways shift of half a pitch, this rise puts diagonal
// neighbours one pitch apart.
constexpr float kRowPitch = 0.8660254f;  // rows of a hexagonal packing
// No two particles collide as circles: they meet through the liquid solver.
constexpr int kParticleGroup = -1;
}  // namespace

void LiquidSpawner::Declare(Fields<LiquidSpawner>& f) {
    f.Field("count", &LiquidSpawner::count, Within{0, MaxCount});
    f.Field("radius", &LiquidSpawner::radius, Within{MinRadius, MaxRadius});
    f.Field("spawnSize", &LiquidSpawner::spawnSize, Within{0, 1000});
    // One zero axis is enough to fail, since the particles' positions are local to this node.
    f.Check("count", [](const LiquidSpawner& s) {
        Vec3 scale = s.GetNode().GetLossyScale();
        return scale.x == 0 || scale.y == 0
                   ? std::string(
                         "the node is scaled to nothing, so its particles would all start "
                         "in one point")
                   : std::string();
    });
    f.Field("particleTag", &LiquidSpawner::particleTag);
    f.Field("fillColor", &LiquidSpawner::fillColor);
    f.Field("friction", &LiquidSpawner::friction, Within{0, 10});
    f.Field("bounciness", &LiquidSpawner::bounciness, Within{0, 2});
    f.Field("density", &LiquidSpawner::density, Within{0, 1000});
    f.Field("gravityScale", &LiquidSpawner::gravityScale, Within{-100, 100});
    f.Field("linearDrag", &LiquidSpawner::linearDrag, Within{0, 1000});
    f.Field("sortingOrder", &LiquidSpawner::sortingOrder, Within{-32768, 32767});
    f.Field("onParticleCollision", &LiquidSpawner::onParticleCollision);
}

void LiquidSpawner::Awake() {
    LiquidSystem& system = GetScene().GetSystem<LiquidSystem>();
    system.Add(*this);
    Node& self = GetNode();
    // A copy of a live spawner already carries its pool.
    for (auto& child : self.Children()) {
        if (auto* p = child->GetComponent<LiquidParticle>()) {
            p->spawner = this;
            p->body = child->GetComponent<Rigidbody2D>();
            if (p->body) p->body->SetMovedByKit(true);
            p->collider = child->GetComponent<CircleCollider2D>();
            p->radius = radius;
            // The solver tracks touches by this id, so a copied particle needs one that differs
            // from its original's.
            p->serial = system.NextSerial();
            if (p->collider && p->collider->collisionGroup != kParticleGroup) {
                p->collider->collisionGroup = kParticleGroup;
                if (p->collider->IsBuilt()) p->collider->Rebuild();
            }
            particles.push_back(p);
        }
    }
    // An adopted pool is complete as it stands; going on would add a second one on top of it.
    if (!particles.empty()) return;

    // This spawner is registered by now but its list is still empty, so the total covers the
    // others only. With 3000 there, a count of 1500 exceeds the 1000 left and none are made,
    // rather than a part.
    int already = GetScene().GetSystem<LiquidSystem>().ParticleCount();
    if (count > MaxSceneParticles - already) {
        Log::Error("LiquidSpawner " + ClipForLog(self.name) + ": " + std::to_string(count) +
                   " more particles would make the scene's " + std::to_string(already + count) +
                   ", more than the limit of " + std::to_string(MaxSceneParticles) +
                   "; it makes none");
        return;
    }
    float r = std::max(radius, 0.001f);
    float pitch = 2.0f * r * kPackingGap;
    // A box 2 wide with radius 0.15 has a pitch of 0.306: 1.7 / 0.306 gives 5, plus the first
    // makes 6 a row. The floor of 1 covers a box narrower than a disc and keeps the division by
    // perRow below valid.
    int perRow = std::max(1, static_cast<int>((spawnSize.x - 2.0f * r) / pitch) + 1);
    Vec2 corner{-spawnSize.x * 0.5f + r, -spawnSize.y * 0.5f + r};
    bool grey = particleTag == kGreyWaterTag;
    // A negative count would turn into a huge unsigned size here.
    particles.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        int row = i / perRow, column = i % perRow;
        // Odd rows shift by half a pitch, except where that would leave the box.
        float shift =
            (row % 2 == 1 && corner.x + column * pitch + pitch * 0.5f <= spawnSize.x * 0.5f - r)
                ? pitch * 0.5f
                : 0.0f;
        Node* n = GetScene().CreateNode(self.name + " particle", &self);
        n->tag = particleTag;
        n->localPosition = {corner.x + column * pitch + shift, corner.y + row * pitch * kRowPitch,
                            0};
        auto* body = n->AddComponent<Rigidbody2D>();
        // LiquidSystem treats a body that is not Dynamic as held: it enters the solver but is
        // never passed to the mover.
        body->bodyType = grey ? BodyType2D::Kinematic : BodyType2D::Dynamic;
        body->gravityScale = gravityScale;
        body->linearDrag = linearDrag;
        body->angularDrag = 0;
        body->constraints = kFreezeRotation;  // a turning disc looks the same and costs more
        body->SetMovedByKit(true);
        auto* circle = n->AddComponent<CircleCollider2D>();
        circle->radius = r;
        circle->friction = friction;
        circle->bounciness = bounciness;
        circle->density = density;
        circle->collisionGroup = kParticleGroup;
        auto* p = n->AddComponent<LiquidParticle>();
        p->spawner = this;
        p->body = body;
        p->collider = circle;
        p->radius = r;
        p->serial = system.NextSerial();
        particles.push_back(p);
    }
}

void LiquidSpawner::Start() {
    StartRoutine(HoldGreyWater());
}

Routine LiquidSpawner::HoldGreyWater() {
    co_await WaitForSecondsRealtime(kGreyWaterHoldDelay);
    HoldTaggedGreyWater();
}

// Goes by each node's tag at this moment, not by particleTag, so a particle retagged during the
// wait is left free or held accordingly.
void LiquidSpawner::HoldTaggedGreyWater() {
    for (LiquidParticle* p : particles) {
        if (!p->GetNode().CompareTag(kGreyWaterTag) || !p->body) continue;
        p->body->SetKinematic(true);
        // The solver is still given a held body's velocity, so any left over is cleared.
        p->body->SetVelocity({0, 0});
    }
}

void LiquidSpawner::OnDestroy() {
    // The system keeps a plain pointer to each spawner, so it must drop this one before it goes.
    if (auto* system = GetScene().FindSystem<LiquidSystem>()) system->Remove(*this);
    for (LiquidParticle* p : particles) p->spawner = nullptr;
}

int LiquidSpawner::ActiveCount() const {
    return static_cast<int>(std::count_if(particles.begin(), particles.end(),
                                          [](LiquidParticle* p) { return p->IsActive(); }));
}

void LiquidSpawner::Draw(RenderList& list) {
    // Each spawner calls this, but the system draws for them all on the first call of a frame and
    // returns early on repeats for the same list.
    GetScene().GetSystem<LiquidSystem>().Draw(list);
}

}  // namespace sluice
