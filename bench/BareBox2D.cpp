/*
 * Builds Box2D worlds with no engine around them: a copy of a running world, or a stack of boxes.
 * The caller owns the returned world and does the stepping. BareLiquid steps such a copy too,
 * after finding its particles there by type, shape and group.
 */
#include "BareBox2D.h"

#include "platform/physics/Rigidbody2D.h"

namespace sluice::bench {

// Rebuilds each body and fixture from its getters and leaves the source untouched. User data is
// not carried over, so no copied body points back at an engine object.
std::unique_ptr<b2World> BareBox2D::Clone(const b2World& source, bool pairEverything) {
    auto world = std::make_unique<b2World>(source.GetGravity());
    world->SetContinuousPhysics(source.GetContinuousPhysics());
    world->SetAllowSleeping(source.GetAllowSleeping());
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.bullet = b->IsBullet();
        def.fixedRotation = b->IsFixedRotation();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        // The game moves its particles itself and keeps them out of Box2D: here those in play
        // are Box2D's circles again.
        auto* rb =
            reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
        // The user data is dereferenced here, so it must be null or a Rigidbody2D; with null,
        // Box2D's own flag decides alone.
        def.enabled = b->IsEnabled() ||
                      (rb && rb->IsMovedByKit() && rb->IsSimulated() && rb->IsActiveAndEnabled());
        b2Body* copy = world->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // cloned by CreateFixture
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            // Fixtures sharing a negative group never collide; group 0 leaves the choice to the
            // category and mask bits. BareLiquid passes false because it knows particles by their
            // negative group.
            if (pairEverything) fd.filter.groupIndex = 0;
            copy->CreateFixture(&fd);
        }
    }
    return world;
}

std::unique_ptr<b2World> BareBox2D::Pyramid(int rows) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    {
        b2BodyDef def;
        b2Body* ground = world->CreateBody(&def);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(-80, 0), b2Vec2(80, 0));
        ground->CreateFixture(&edge, 0);
    }
    // As in Box2D's testbed: half-unit boxes, each row offset by half a box.
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2Vec2 x(-7.0f, 0.75f);
    const b2Vec2 deltaX(0.5625f, 1.25f), deltaY(1.125f, 0.0f);
    // Row i holds rows - i boxes: 40 rows give 40 + 39 + ... + 1 = 820. Unit boxes stand 1.125
    // apart and rows 1.25, so they start with gaps and drop into contact.
    for (int i = 0; i < rows; ++i) {
        b2Vec2 y = x;
        for (int j = i; j < rows; ++j) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = y;
            world->CreateBody(&def)->CreateFixture(&box, 5.0f);
            y += deltaY;
        }
        x += deltaX;
    }
    return world;
}

}  // namespace sluice::bench
