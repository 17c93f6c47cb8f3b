#include "platform/liquid/LiquidSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/base/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/CircleMover2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace sluice {

namespace {
// Colours that agree to 8 bits a channel are one liquid.
using ColorKey = std::tuple<int, int, int, int>;
// Beyond the view's edge, particles whose surface can still reach into it.
constexpr float kViewMargin = 0.6f;

ColorKey KeyOf(Color c) {
    auto q = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Water: a bright line where it meets the air above, a highlight under it, a body that
// darkens with depth, and only a faint lightening along its sides and underneath.
LiquidSurface::Settings WaterLook() {
    LiquidSurface::Settings s;
    s.cellSize = 1.0f;
    s.rimLighten = 0.2f;
    s.surfaceLighten = 0.85f;
    s.highlightLighten = 0.45f;
    s.highlightDepth = 0.3f;
    s.depthDarken = 0.45f;
    s.depthScale = 2.0f;
    return s;
}

}  // namespace

LiquidSystem::LiquidSystem(Scene& s) : scene(s), surface(WaterLook()) {}

void LiquidSystem::Add(LiquidSpawner& spawner) {
    SLUICE_ASSERT(&spawner.GetScene() == &scene, "a spawner joins its own scene's liquid");
    if (std::find(spawners.begin(), spawners.end(), &spawner) == spawners.end())
        spawners.push_back(&spawner);
}

int LiquidSystem::ParticleCount() const {
    int total = 0;
    for (const LiquidSpawner* s : spawners) total += static_cast<int>(s->Particles().size());
    return total;
}

void LiquidSystem::Remove(LiquidSpawner& spawner) {
    std::erase(spawners, &spawner);
}

void LiquidSystem::FixedStep(float dt) {
    PhysicsWorld2D& world = scene.GetSystem<PhysicsWorld2D>();
    world.Flush();
    Vec2 gravity = world.GetGravity();
    stepParticles.clear();
    stepOwners.clear();
    for (LiquidSpawner* s : spawners) {
        if (!s->GetNode().IsActiveInHierarchy()) continue;
        bool listens = !s->onParticleCollision.Empty();
        for (LiquidParticle* p : s->Particles()) {
            const Node& n = p->GetNode();
            if (!n.IsActiveSelf() || n.IsDestroyed()) continue;
            Rigidbody2D* body = p->body;
            if (!body || !p->collider || !p->collider->IsBuilt() || !body->IsSimulated()) continue;
            LiquidSolver::Particle q;
            q.position = body->GetPosition();
            q.velocity = body->GetVelocity();
            q.gravity = gravity * body->GetGravityScale();
            q.radius = p->radius;
            q.held = body->GetBodyType() != BodyType2D::Dynamic;
            q.id = p->serial;
            q.listens = listens;
            stepParticles.push_back(q);
            stepOwners.push_back(p);
        }
    }
    touches.clear();
    solver.Step(stepParticles, dt, touches);
    // A resting particle put to sleep stays asleep unless it is pushed.
    constexpr float kWakeSpeed = 0.02f;
    circles.clear();
    for (size_t i = 0; i < stepParticles.size(); ++i) {
        const LiquidSolver::Particle& q = stepParticles[i];
        if (q.held) continue;
        CircleMover2D::Circle c;
        c.body = stepOwners[i]->body;
        c.collider = stepOwners[i]->collider;
        c.velocity = q.velocity;
        c.push = q.velocity.SqrMagnitude() >= kWakeSpeed * kWakeSpeed;
        circles.push_back(c);
    }
    world.Circles().Move(circles, dt);
    for (const LiquidSolver::Touch& t : touches)
        world.ReportCollision(*stepOwners[t.a]->collider, *stepOwners[t.b]->collider);
}

void LiquidSystem::Draw(RenderList& list) {
    int frame = scene.GetEngine().GetTime().frameCount;
    if (drawnList == &list && drawnFrame == frame) return;  // another spawner drew them all
    drawnList = &list;
    drawnFrame = frame;

    // Only what the main camera can see is drawn (with a margin for the surface's reach).
    Camera* camera = Camera::Main(scene);
    Vec2 viewLo{-1e30f, -1e30f}, viewHi{1e30f, 1e30f};
    if (camera) {
        Vec3 eye = camera->GetNode().GetPosition();
        float halfH = camera->orthographicSize, halfW = halfH * camera->GetAspect();
        Vec2 half{halfW + kViewMargin, halfH + kViewMargin};
        viewLo = eye.XY() - half;
        viewHi = eye.XY() + half;
    }
    // The groups stay from frame to frame, keeping their buffers; an empty one draws nothing.
    for (auto& [key, g] : groups) g.discs.clear();
    for (LiquidSpawner* s : spawners) {
        if (!s->GetNode().IsActiveInHierarchy() || s->drawnApart) continue;
        float z = s->GetNode().GetPosition().z;
        Group* group = nullptr;  // the last particle's, which most of the next ones share
        Color groupColor;
        for (LiquidParticle* p : s->Particles()) {
            if (!p->GetNode().IsActiveSelf() || p->GetNode().IsDestroyed()) continue;
            Vec2 at = p->GetRigidbody() ? p->GetRigidbody()->GetPosition()
                                        : p->GetNode().GetPosition().XY();
            if (at.x < viewLo.x || at.y < viewLo.y || at.x > viewHi.x || at.y > viewHi.y) continue;
            Color c = p->GetColor();
            if (!group || !(c == groupColor)) {
                auto [it, made] = groups.try_emplace(KeyOf(c));
                if (it->second.discs.empty()) {  // first used this frame: as if made now
                    it->second.color = c;
                    it->second.sortingOrder = s->sortingOrder;
                    it->second.z = z;
                }
                group = &it->second;
                groupColor = c;
            }
            group->discs.push_back({at, p->GetRadius()});
        }
    }
    for (auto& [key, g] : groups) {
        if (g.discs.empty()) continue;
        auto& item = list.Add(RenderList::Layer::World, g.sortingOrder);
        bool same = g.discs.size() == g.builtDiscs.size() && g.color == g.builtColor &&
                    g.z == g.builtZ &&
                    std::equal(g.discs.begin(), g.discs.end(), g.builtDiscs.begin(),
                               [](const LiquidSurface::Disc& a, const LiquidSurface::Disc& b) {
                                   return a.centre == b.centre && a.radius == b.radius;
                               });
        if (same && g.kept) {
            item.vertices = g.builtVertices;
            item.indices = g.builtIndices;
            continue;
        }
        surface.Build(g.discs, g.color, g.z, item);
        // Moving liquid is built afresh every frame; only a second frame alike is kept.
        g.kept = same;
        if (same) {
            g.builtVertices = item.vertices;
            g.builtIndices = item.indices;
        } else {
            g.builtDiscs.swap(g.discs);  // the discs are gathered anew next frame
            g.builtColor = g.color;
            g.builtZ = g.z;
        }
    }
}

}  // namespace sluice
