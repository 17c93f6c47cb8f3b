#include "BareLiquid.h"

#include "BareBox2D.h"

namespace sluice::bench {

BareLiquid::BareLiquid(const b2World& source) : world(BareBox2D::Clone(source, false)) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        const b2Fixture* f = b->GetFixtureList();
        // A particle in play: one circle of its own, never paired by Box2D; a held one is
        // kinematic.
        if (b->GetType() == b2_staticBody || !b->IsEnabled() || !f || f->GetNext() ||
            f->GetType() != b2Shape::e_circle || f->GetFilterData().groupIndex >= 0)
            continue;
        bodies.push_back(b);
        radii.push_back(f->GetShape()->m_radius);
    }
}

void BareLiquid::Step(float dt, int subSteps, int velocityIterations, int positionIterations) {
    b2Vec2 g = world->GetGravity();
    particles.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        const b2Body* b = bodies[i];
        LiquidSolver::Particle& p = particles[i];
        p.position = {b->GetPosition().x, b->GetPosition().y};
        p.velocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        p.gravity = Vec2{g.x, g.y} * b->GetGravityScale();
        p.radius = radii[i];
        p.held = b->GetType() != b2_dynamicBody;
        p.id = static_cast<uint32_t>(i);
    }
    touches.clear();
    solver.Step(particles, dt, touches);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (particles[i].held) continue;
        b2Body* b = bodies[i];
        b2Vec2 v(particles[i].velocity.x, particles[i].velocity.y);
        // As the game does: a sleeping particle is woken only by a real push.
        if (!b->IsAwake() && v.LengthSquared() < 0.02f * 0.02f) continue;
        b->SetLinearVelocity(v);
    }
    float h = dt / static_cast<float>(subSteps);
    for (int k = 0; k < subSteps; ++k) world->Step(h, velocityIterations, positionIterations);
}

}  // namespace sluice::bench
