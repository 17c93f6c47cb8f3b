/*
 * Runs a Box2D world for the nodes of a scene. Bodies and colliders are queued by Add and built by
 * Flush, at the start of a fixed step or a point query. FixedStep copies node poses into the
 * bodies, advances the world in sub-steps, pulls back fast circles that crossed a surface, and
 * writes the poses of moving bodies back to their nodes. Contacts are only queued while Box2D
 * runs; AfterFixedStep then delivers them, when handlers may change the world. Queued events and
 * trigger pairs hold raw owner pointers, so Forget has to drop them before an owner goes away.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BodyState2D.h"
#include "platform/physics/CircleMover2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace sluice {

namespace {

constexpr float kDefaultGravityY = -9.81f;
// A kinematic body whose node jumped farther than this in one step is placed, not swept.
constexpr float kTeleportDistance = 2.0f;
// Below these a kinematic body counts as already where its node is.
constexpr float kPoseEpsilon = 1e-5f;
// In radians, about 0.006 degrees.
constexpr float kAngleEpsilon = 1e-4f;
// A circle that moved less than this part of its radius in a step cannot have passed an edge.
constexpr float kSweepFraction = 0.25f;

// Null for a fixture whose user data was left unset; callers test for that.
FixtureOwner* OwnerOf(b2Fixture* f) {
    return reinterpret_cast<FixtureOwner*>(f->GetUserData().pointer);
}

bool Live(const Node* n) {
    return n && !n->IsDestroyed() && n->IsActiveInHierarchy();
}

// Node angles are in degrees, Box2D's in radians.
float NodeAngle(const Node& n) {
    return n.GetRotation().ZAngle() * kDeg2Rad;
}

b2BodyType ToBox2D(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The inverse of a parent node's placement, worked out once for all of its children.
struct ParentFrame {
    const Node* parent = nullptr;
    Vec3 origin;
    float inv[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool singular = false;
    Quat inverseRotation;

    // Transforming the origin and the three unit vectors gives the parent's matrix with the scale
    // of its ancestors included.
    void Set(const Node& p) {
        parent = &p;
        origin = p.TransformPoint({0, 0, 0});
        Vec3 ex = p.TransformPoint({1, 0, 0}) - origin;
        Vec3 ey = p.TransformPoint({0, 1, 0}) - origin;
        Vec3 ez = p.TransformPoint({0, 0, 1}) - origin;
        // Columns ex, ey, ez; inverse by cofactors.
        float a = ex.x, b = ey.x, c = ez.x, d = ex.y, e = ey.y, f = ez.y, g = ex.z, h = ey.z,
              i = ez.z;
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // The determinant is the parent's volume scale: a uniform scale of 0.001 gives 1e-9 and
        // passes, 0.00005 gives about 1e-13 and counts as singular. ToLocal then asks the node
        // itself.
        singular = std::fabs(det) < 1e-12f;
        if (!singular) {
            float s = 1.0f / det;
            // Stored row by row. A parent at x = 10 with uniform scale 2 has det 8, so inv[0] is 4
            // / 8 = 0.5 and a world x of 14 becomes (14 - 10) * 0.5 = 2.
            inv[0] = (e * i - f * h) * s;
            inv[1] = (c * h - b * i) * s;
            inv[2] = (b * f - c * e) * s;
            inv[3] = (f * g - d * i) * s;
            inv[4] = (a * i - c * g) * s;
            inv[5] = (c * d - a * f) * s;
            inv[6] = (d * h - e * g) * s;
            inv[7] = (b * g - a * h) * s;
            inv[8] = (a * e - b * d) * s;
        }
        // Kept apart from the matrix, whose scale must not get into a child's rotation.
        inverseRotation = p.GetRotation().Inverse();
    }
    Vec3 ToLocal(Vec3 world) const {
        if (singular) return parent->InverseTransformPoint(world);
        Vec3 v = world - origin;
        return {inv[0] * v.x + inv[1] * v.y + inv[2] * v.z,
                inv[3] * v.x + inv[4] * v.y + inv[5] * v.z,
                inv[6] * v.x + inv[7] * v.y + inv[8] * v.z};
    }
};

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

// Both owners are set to null when either is forgotten; AfterFixedStep skips such an entry.
struct ContactEvent {
    EventKind kind;
    FixtureOwner* a;
    FixtureOwner* b;
};

using OwnerPair = std::pair<FixtureOwner*, FixtureOwner*>;

// Orders the two by address, so an exit reported as (b, a) finds the enter stored as (a, b).
OwnerPair Key(FixtureOwner* a, FixtureOwner* b) {
    return a < b ? OwnerPair{a, b} : OwnerPair{b, a};
}

// Caches who may listen, to spare a dynamic_cast per component on each contact. The counts start
// at the largest size_t, which no real count matches, so the first call scans.
void RefreshListeners(FixtureOwner& o) {
    size_t n = o.node->Components().size();
    size_t nb = o.bodyNode && o.bodyNode != o.node ? o.bodyNode->Components().size() : 0;
    if (n == o.seenComponents && nb == o.seenBodyComponents) return;
    o.seenComponents = n;
    o.seenBodyComponents = nb;
    o.plainListeners = false;
    o.sinks.clear();
    auto scan = [&o](const Node& node) {
        for (auto& c : node.Components()) {
            if (auto* s = dynamic_cast<const PhysicsEventSink*>(c.get()))
                o.sinks.push_back(s);
            else
                o.plainListeners = true;
        }
    };
    scan(*o.node);
    if (o.bodyNode && o.bodyNode != o.node) scan(*o.bodyNode);
}

// Only the list of sinks is cached; each sink is asked anew, because its answer may change from
// one contact to the next.
bool Hears(FixtureOwner& o) {
    if (!o.node) return false;
    RefreshListeners(o);
    if (o.plainListeners) return true;
    for (auto* s : o.sinks)
        if (s->WantsPhysicsEvents()) return true;
    return false;
}

// Never changes the world: it only notes what happened, for delivery after the step.
class ContactQueue : public b2ContactListener {
  public:
    std::vector<ContactEvent> events;

    void BeginContact(b2Contact* contact) override {
        FixtureOwner* a = OwnerOf(contact->GetFixtureA());
        FixtureOwner* b = OwnerOf(contact->GetFixtureB());
        if (!a || !b) return;
        // One listening side is enough to queue the event; Send then offers it to both.
        if (!Hears(*a) && !Hears(*b)) return;
        bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        events.push_back({sensor ? EventKind::TriggerEnter : EventKind::CollisionEnter, a, b});
    }
    // Box2D also calls this outside a step, when a touching fixture is destroyed or its body
    // disabled. Contacts between two solid fixtures end without an event. Listeners are not
    // checked here: AfterFixedStep drops an exit whose enter was not delivered.
    void EndContact(b2Contact* contact) override {
        if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
        FixtureOwner* a = OwnerOf(contact->GetFixtureA());
        FixtureOwner* b = OwnerOf(contact->GetFixtureB());
        if (!a || !b) return;
        events.push_back({EventKind::TriggerExit, a, b});
    }
};

void Send(FixtureOwner& to, FixtureOwner& other, EventKind kind) {
    auto deliver = [&](Node& n) {
        auto& comps = n.Components();
        // Indexing with a fresh size() each round survives a reallocation of the list, which would
        // break an iterator.
        for (size_t k = 0; k < comps.size(); ++k) {  // a handler may add components
            Component* c = comps[k].get();
            if (!c->IsActiveAndEnabled()) continue;
            switch (kind) {
                case EventKind::TriggerEnter:
                    c->OnTriggerEnter2D(*other.node);
                    break;
                case EventKind::TriggerExit:
                    c->OnTriggerExit2D(*other.node);
                    break;
                case EventKind::CollisionEnter:
                    c->OnCollisionEnter2D(*other.node);
                    break;
            }
        }
    };
    deliver(*to.node);
    // A collider on a child node reports to its body's node too. The comparison stops a double
    // delivery when both are one node, and Live is asked here because the first delivery may have
    // switched the body's node off.
    if (to.bodyNode && to.bodyNode != to.node && Live(to.bodyNode)) deliver(*to.bodyNode);
}

}  // namespace

struct PhysicsWorld2D::Impl {
    // The owner's impl pointer is not set yet at this point, so the constructor of CircleMover2D
    // must not call back into the world.
    explicit Impl(PhysicsWorld2D& owner) : circles(owner) {}
    b2World world{b2Vec2(0, kDefaultGravityY)};
    CircleMover2D circles;
    ContactQueue queue;
    std::vector<std::unique_ptr<BodyState2D>> bodies;  // one per registered Rigidbody2D
    std::vector<BodyState2D*> pendingBodies;
    std::vector<Collider2D*> pendingColliders;
    std::vector<Collider2D*> staticColliders;  // with a body of their own
    std::set<OwnerPair> insideTriggers;        // trigger pairs whose enter was delivered
    b2Body* ground = nullptr;                  // anchor of the constraint joints
    std::vector<BodyState2D*> sweepers;        // bodies made of one circle
    // Matches sweepers index for index; it is refilled before each sub-step.
    std::vector<b2Vec2> sweepStart;            // their positions before the step

    // Made on first use. A default b2BodyDef gives a static body at the origin, which BodyCount
    // includes from then on.
    b2Body& Ground() {
        if (!ground) {
            b2BodyDef def;
            ground = world.CreateBody(&def);
        }
        return *ground;
    }
};

PhysicsWorld2D::PhysicsWorld2D(Scene& s) : scene(s), impl(std::make_unique<Impl>(*this)) {
    impl->world.SetContactListener(&impl->queue);
    SetSettings(settings);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The queue is declared after the world and so is destroyed before it; the world must not keep
    // a pointer to it.
    impl->world.SetContactListener(nullptr);
    // Components that outlive the world must not reach into it.
    for (auto& body : impl->bodies) {
        body->component->state = nullptr;
        for (Collider2D* c : body->colliders) {
            c->fixtures.clear();
            c->attached = nullptr;
        }
    }
    for (Collider2D* c : impl->staticColliders) {
        c->ownBody = nullptr;
        c->fixtures.clear();
    }
    for (Collider2D* c : impl->pendingColliders) c->world = nullptr;
}

Vec2 PhysicsWorld2D::GetGravity() const {
    b2Vec2 g = impl->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    SLUICE_ASSERT(std::isfinite(gravity.x) && std::isfinite(gravity.y));
    impl->world.SetGravity({gravity.x, gravity.y});
}

// At least one velocity iteration and one sub-step are required, while zero position iterations
// are accepted. Turning sleeping off makes Box2D wake its bodies.
void PhysicsWorld2D::SetSettings(const Settings& s) {
    SLUICE_ASSERT(s.velocityIterations > 0 && s.positionIterations >= 0 && s.subSteps > 0);
    settings = s;
    impl->world.SetContinuousPhysics(s.continuous);
    impl->world.SetAllowSleeping(s.sleeping);
}

b2World& PhysicsWorld2D::Native() {
    return impl->world;
}

int PhysicsWorld2D::BodyCount() const {
    return impl->world.GetBodyCount();
}

CircleMover2D& PhysicsWorld2D::Circles() {
    return impl->circles;
}

void PhysicsWorld2D::Forget(FixtureOwner& owner) {
    impl->circles.Forget(owner);
    // Entries are blanked and not erased, because a handler may get here while AfterFixedStep
    // walks this list by index; erasing would shift the events still to come.
    for (auto& e : impl->queue.events) {
        if (e.a == &owner || e.b == &owner) e.a = e.b = nullptr;
    }
    for (auto it = impl->insideTriggers.begin(); it != impl->insideTriggers.end();) {
        if (it->first == &owner || it->second == &owner)
            it = impl->insideTriggers.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld2D::ReportCollision(Collider2D& a, Collider2D& b) {
    // An unbuilt collider may have an owner record without a node, and delivery needs one.
    if (!a.IsBuilt() || !b.IsBuilt()) return;
    if (!Hears(a.owner) && !Hears(b.owner)) return;
    impl->queue.events.push_back({EventKind::CollisionEnter, &a.owner, &b.owner});
}

void PhysicsWorld2D::ReportCollision(FixtureOwner& a, FixtureOwner& b) {
    if (!Hears(a) && !Hears(b)) return;
    impl->queue.events.push_back({EventKind::CollisionEnter, &a, &b});
}

void PhysicsWorld2D::ReportTrigger(FixtureOwner& a, FixtureOwner& b, bool entered) {
    // An exit is queued even if nobody listens now, so that AfterFixedStep can take the pair out
    // of insideTriggers.
    if (entered && !Hears(a) && !Hears(b)) return;
    impl->queue.events.push_back(
        {entered ? EventKind::TriggerEnter : EventKind::TriggerExit, &a, &b});
}

// ---- Registration ----

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    SLUICE_ASSERT(!impl->world.IsLocked());
    SLUICE_ASSERT(!rb.state);
    auto owned = std::make_unique<BodyState2D>();
    BodyState2D& s = *owned;
    s.world = this;
    s.component = &rb;
    // Remembering its own place lets Remove take the record out without a search.
    s.listIndex = static_cast<int>(impl->bodies.size());
    impl->bodies.push_back(std::move(owned));
    rb.state = &s;
    s.pending = true;
    // The Box2D body is made by the next Flush, so fields changed until then still count.
    impl->pendingBodies.push_back(&s);
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    SLUICE_ASSERT(!impl->world.IsLocked());
    SLUICE_ASSERT(rb.state && rb.state->world == this);
    BodyState2D& s = *rb.state;
    if (s.pending) std::erase(impl->pendingBodies, &s);
    s.pending = false;
    // Out of the list of bodies, but alive until the end of this function.
    std::unique_ptr<BodyState2D> owned = std::move(impl->bodies[s.listIndex]);
    // The last record fills the gap: of five, removing index 1 moves index 4 there. For the last
    // record itself this is skipped, since its slot has just been emptied and could not be written
    // through.
    if (s.listIndex + 1 < static_cast<int>(impl->bodies.size())) {
        impl->bodies[s.listIndex] = std::move(impl->bodies.back());
        impl->bodies[s.listIndex]->listIndex = s.listIndex;
    }
    impl->bodies.pop_back();
    // An index of -1 marks the record as leaving, and UpdateSweep then takes it off the sweeper
    // list whatever fixtures it has.
    s.listIndex = -1;
    s.sweepRadius = 0;
    UpdateSweep(s);
    if (s.kitSlot >= 0) impl->circles.Release(s.kitSlot);
    s.kitSlot = -1;
    s.kitLive = false;
    std::vector<Collider2D*> orphans = std::move(s.colliders);
    s.colliders.clear();
    if (s.body) {
        // The joint goes before the body: DestroyBody would free it as well and leave
        // constraintJoint dangling.
        if (s.constraintJoint) impl->world.DestroyJoint(s.constraintJoint);
        s.constraintJoint = nullptr;
        impl->world.DestroyBody(s.body);  // its fixtures go with it
        s.body = nullptr;
    }
    // With no state, BuildCollider treats this Rigidbody2D as absent, which is what turns the
    // orphans queued below into static colliders.
    rb.state = nullptr;
    for (Collider2D* c : orphans) {
        // Only the pointers are dropped; DestroyBody has already freed the fixtures.
        c->fixtures.clear();
        c->attached = nullptr;
        Forget(c->owner);
        // A collider left without a body becomes a static one, as if it never had one.
        if (c->world && !c->pending && c->IsActiveAndEnabled() && !c->GetNode().IsDestroyed()) {
            c->pending = true;
            impl->pendingColliders.push_back(c);
        }
    }
}

// Serves first registration and rebuilding alike, because BuildCollider destroys old fixtures
// before it makes new ones. The pending flag keeps a collider from being queued twice.
void PhysicsWorld2D::Add(Collider2D& c) {
    SLUICE_ASSERT(!impl->world.IsLocked());
    SLUICE_ASSERT(!c.world || c.world == this);
    c.world = this;
    if (!c.pending) {
        c.pending = true;
        impl->pendingColliders.push_back(&c);
    }
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    SLUICE_ASSERT(!impl->world.IsLocked());
    SLUICE_ASSERT(c.world == this);
    if (c.pending) std::erase(impl->pendingColliders, &c);
    c.pending = false;
    // Destroying fixtures may queue trigger exits through EndContact, so Forget follows to blank
    // those too.
    DestroyFixtures(c);
    Forget(c.owner);
    c.world = nullptr;
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    // A body of its own takes its fixtures with it. On a shared body they are destroyed one at a
    // time, leaving the other colliders' fixtures in place.
    if (c.ownBody) {
        impl->world.DestroyBody(c.ownBody);
        c.ownBody = nullptr;
        std::erase(impl->staticColliders, &c);
    } else {
        for (b2Fixture* f : c.fixtures) f->GetBody()->DestroyFixture(f);
    }
    c.fixtures.clear();
    // Read before attached is cleared. It is null when the Rigidbody2D has already been removed
    // from the world.
    BodyState2D* was = c.attached ? c.attached->state : nullptr;
    if (was) std::erase(was->colliders, &c);
    c.attached = nullptr;
    // A body that had a circle and a box and loses the box now qualifies for sweeping.
    if (was) UpdateSweep(*was);
}

// Keeps the sweeper list in step with a body's shapes. A body qualifies with exactly one fixture,
// a solid circle, and if no kit moves it; a radius of 0 means not swept. It has to run after each
// change of fixtures.
void PhysicsWorld2D::UpdateSweep(BodyState2D& rb) {
    float radius = 0;
    if (rb.body && rb.listIndex >= 0) {
        const b2Fixture* f = rb.body->GetFixtureList();
        if (f && !f->GetNext() && !f->IsSensor() && f->GetType() == b2Shape::e_circle &&
            !rb.component->movedByKit)
            radius = f->GetShape()->m_radius;
    }
    rb.sweepRadius = radius;
    auto& list = impl->sweepers;
    if (radius > 0 && rb.sweepIndex < 0) {
        rb.sweepIndex = static_cast<int>(list.size());
        list.push_back(&rb);
    } else if (radius <= 0 && rb.sweepIndex >= 0) {
        // The last entry takes the freed place. If rb is itself the last, these lines write its
        // own index back, so -1 must be set after them.
        BodyState2D* last = list.back();
        list[rb.sweepIndex] = last;
        last->sweepIndex = rb.sweepIndex;
        list.pop_back();
        rb.sweepIndex = -1;
    }
}

void PhysicsWorld2D::Flush() {
    // Box2D forbids building or destroying bodies inside its step and callbacks.
    SLUICE_ASSERT(!impl->world.IsLocked());
    // Bodies first: a collider needs the body it belongs to.
    while (!impl->pendingBodies.empty()) {
        // The queue is moved out before the walk, so anything queued while building lands in a
        // fresh list instead of growing the one being read.
        std::vector<BodyState2D*> batch = std::move(impl->pendingBodies);
        impl->pendingBodies.clear();
        for (BodyState2D* body : batch) BuildBody(*body);
    }
    while (!impl->pendingColliders.empty()) {
        // BuildCollider can call BuildBody, which may queue further colliders; the outer loop runs
        // until none are left.
        std::vector<Collider2D*> batch = std::move(impl->pendingColliders);
        impl->pendingColliders.clear();
        for (Collider2D* c : batch) BuildCollider(*c);
    }
}

void PhysicsWorld2D::BuildBody(BodyState2D& s) {
    s.pending = false;
    // BuildCollider may have built this body already.
    if (s.body) return;
    Rigidbody2D& rb = *s.component;
    Node& n = rb.GetNode();
    Vec3 p = n.GetPosition();
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType);
    def.position.Set(p.x, p.y);
    def.angle = NodeAngle(n);
    def.linearVelocity.Set(rb.pendingVelocity.x, rb.pendingVelocity.y);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.bullet = rb.bullet;
    def.allowSleep = rb.sleepingAllowed;
    def.fixedRotation = (rb.constraints & kFreezeRotation) != 0;
    // Box2D would still turn a fixed-rotation body by its initial spin.
    def.angularVelocity = def.fixedRotation ? 0 : rb.pendingAngularVelocity * kDeg2Rad;
    // A body moved by a kit stays disabled in Box2D, so the solver leaves it alone; kitLive takes
    // the place of the enabled flag for it.
    def.enabled = rb.simulated && rb.IsActiveAndEnabled() && !rb.movedByKit;
    s.kitLive = rb.movedByKit && rb.simulated && rb.IsActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    s.body = impl->world.CreateBody(&def);
    // Box2D knows no z, so it is kept here and put back when the pose is written to the node.
    s.worldZ = p.z;
    // The written values record the node's pose as physics last left it. SyncBeforeStep takes any
    // difference from them as a move by the game.
    s.writtenLocalPosition = n.localPosition;
    s.writtenLocalRotation = n.localRotation;
    s.writtenParent = n.GetParent();
    s.writtenAngle = def.angle;
    ApplyConstraints(s);

    // Colliders already built as static ones below this node now belong to the body.
    std::vector<Collider2D*> below;
    n.GetComponentsInChildren<Collider2D>(below, true);
    for (Collider2D* c : below) {
        // Passes over colliders that are queued anyway, not built, or already part of a body.
        if (c->world != this || c->pending || !c->IsBuilt() || c->attached) continue;
        // Below a nested Rigidbody2D a collider belongs to that nearer body.
        if (c->GetNode().GetComponentInParent<Rigidbody2D>() != &rb) continue;
        c->pending = true;
        impl->pendingColliders.push_back(c);
    }
}

// Starts by dropping what an earlier build left, which is how Rebuild and a change from static to
// attached work. It then finds the body, resets the owner record and lets the collider add its
// shapes.
void PhysicsWorld2D::BuildCollider(Collider2D& c) {
    c.pending = false;
    DestroyFixtures(c);
    Forget(c.owner);
    // Left without fixtures, it is queued again by OnEnable.
    if (!c.IsActiveAndEnabled() || c.GetNode().IsDestroyed()) return;
    Node& n = c.GetNode();
    Rigidbody2D* rb = n.GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D not registered with this world cannot carry the shapes, so the collider is
    // built as a static one.
    if (rb && (!rb->state || rb->state->world != this)) rb = nullptr;
    b2Body* body = nullptr;
    if (rb) {
        BodyState2D& s = *rb->state;
        if (!s.body) BuildBody(s);
        body = s.body;
        c.attached = rb;
        s.colliders.push_back(&c);
    } else {
        Vec3 p = n.GetPosition();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = NodeAngle(n);
        c.ownBody = impl->world.CreateBody(&def);
        impl->staticColliders.push_back(&c);
        body = c.ownBody;
    }
    // A fresh record also resets the listener counts, so the next contact scans the components
    // again.
    c.owner = FixtureOwner{};
    c.owner.node = &n;
    c.owner.bodyNode = rb ? &rb->GetNode() : nullptr;
    c.owner.collider = &c;
    ShapeBuilder builder(c, *body);
    c.BuildShapes(builder);
    if (rb) {
        // A sleeping body would otherwise not react to its new shape.
        body->SetAwake(true);
        UpdateSweep(*rb->state);
    }
}

// Rebuilds the joint that freezes movement along the axes. It is anchored at the body's current
// position, so this must run again after the body is placed elsewhere, or the joint would pull it
// back. Frozen rotation is handled by fixedRotation in BuildBody.
void PhysicsWorld2D::ApplyConstraints(BodyState2D& rb) {
    b2World& w = impl->world;
    if (rb.constraintJoint) {
        w.DestroyJoint(rb.constraintJoint);
        rb.constraintJoint = nullptr;
    }
    b2Body* body = rb.body;
    if (body->GetType() != b2_dynamicBody) return;
    bool fx = (rb.component->constraints & kFreezePositionX) != 0;
    bool fy = (rb.component->constraints & kFreezePositionY) != 0;
    if (fx && fy) {
        // Pinned where it is; it may still turn unless its rotation is frozen too.
        b2RevoluteJointDef def;
        def.Initialize(&impl->Ground(), body, body->GetPosition());
        rb.constraintJoint = w.CreateJoint(&def);
    } else if (fx || fy) {
        // Slides along the free axis only; a wheel joint without a spring leaves it free to turn.
        b2WheelJointDef def;
        // The axis is the direction that stays free: with x frozen it is (0, 1), and the body
        // slides along y.
        def.Initialize(&impl->Ground(), body, body->GetPosition(),
                       fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
        def.stiffness = 0;
        def.damping = 0;
        rb.constraintJoint = w.CreateJoint(&def);
    }
}

void PhysicsWorld2D::Reenable(BodyState2D& s) {
    b2Body* body = s.body;
    if (!body) return;
    Rigidbody2D& rb = *s.component;
    body->SetEnabled(rb.simulated && !rb.movedByKit);
    s.kitLive = rb.movedByKit && rb.simulated;
    // Wherever the node went while it was off, the body starts from there.
    s.writtenParent = nullptr;
    // Other kinematic and static bodies need no placing here, since SyncBeforeStep compares them
    // with their node on each step.
    if (rb.bodyType != BodyType2D::Dynamic && !rb.movedByKit) return;
    Node& n = rb.GetNode();
    Vec3 p = n.GetPosition();
    body->SetTransform({p.x, p.y}, NodeAngle(n));
    s.writtenAngle = body->GetAngle();
    s.worldZ = p.z;
    s.writtenLocalPosition = n.localPosition;
    s.writtenLocalRotation = n.localRotation;
    s.writtenParent = n.GetParent();
    // The joint still holds the old position as its anchor.
    if (s.constraintJoint) ApplyConstraints(s);
}

// ---- Stepping ----

void PhysicsWorld2D::SyncBeforeStep(float dt) {
    auto place = [](b2Body* b, const Node& n) {
        Vec3 p = n.GetPosition();
        b->SetTransform({p.x, p.y}, NodeAngle(n));
    };
    for (auto& owned : impl->bodies) {
        BodyState2D* rb = owned.get();
        b2Body* b = rb->body;
        if (!b || !(rb->kitLive || b->IsEnabled())) continue;
        Node& n = rb->component->GetNode();
        if (rb->kitLive && b->GetType() != b2_dynamicBody) {
            // A held circle of a kit sits where its node is.
            Vec3 p = n.GetPosition();
            if (b->GetPosition().x != p.x || b->GetPosition().y != p.y)
                b->SetTransform({p.x, p.y}, b->GetAngle());
            continue;
        }
        switch (b->GetType()) {
            case b2_dynamicBody:
                // Exact comparison works because the written values are copies of the node's own.
                // They are local, so a moving parent does not drag a dynamic body along.
                if (n.localPosition == rb->writtenLocalPosition &&
                    n.localRotation == rb->writtenLocalRotation &&
                    n.GetParent() == rb->writtenParent)
                    break;
                // The game moved the node: the body jumps there.
                place(b, n);
                rb->writtenAngle = b->GetAngle();
                rb->worldZ = n.GetPosition().z;
                rb->writtenLocalPosition = n.localPosition;
                rb->writtenLocalRotation = n.localRotation;
                rb->writtenParent = n.GetParent();
                if (rb->constraintJoint) ApplyConstraints(*rb);
                // SetTransform alone leaves a sleeping body asleep, hanging where it was put.
                b->SetAwake(true);
                break;
            case b2_kinematicBody: {
                Vec3 p = n.GetPosition();
                float angle = NodeAngle(n);
                b2Vec2 d = b2Vec2(p.x, p.y) - b->GetPosition();
                // Takes the short way round: from -179 to 179 degrees the plain difference is 358,
                // and the remainder is -2.
                float da = std::remainder(angle - b->GetAngle(), 2.0f * b2_pi);
                // Here the body keeps its own velocity. One that moves by it usually ends up here,
                // because SyncAfterStep has put its node where the body is.
                if (std::fabs(d.x) < kPoseEpsilon && std::fabs(d.y) < kPoseEpsilon &&
                    std::fabs(da) < kAngleEpsilon)
                    break;
                rb->worldZ = p.z;
                if (d.Length() > kTeleportDistance) {
                    b->SetTransform({p.x, p.y}, angle);
                    break;
                }
                // Swept there over the step, so it pushes what lies in its way.
                rb->driven = true;
                // The body's own velocity is set aside while the driving one replaces it;
                // SyncAfterStep gives it back.
                rb->heldVelocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
                rb->heldAngularVelocity = b->GetAngularVelocity();
                // A node 0.1 ahead with a dt of 0.02 gives a speed of 5. The whole dt is used, not
                // the sub-step, because the velocity lasts through all the sub-steps together.
                b->SetLinearVelocity((1.0f / dt) * d);
                b->SetAngularVelocity(da / dt);
                break;
            }
            case b2_staticBody: {
                Vec3 p = n.GetPosition();
                float angle = NodeAngle(n);
                b2Vec2 d = b2Vec2(p.x, p.y) - b->GetPosition();
                // Unchanged statics are skipped, as each SetTransform makes Box2D update its
                // broad-phase.
                if (std::fabs(d.x) >= kPoseEpsilon || std::fabs(d.y) >= kPoseEpsilon ||
                    std::fabs(angle - b->GetAngle()) >= kAngleEpsilon)
                    b->SetTransform({p.x, p.y}, angle);
                break;
            }
        }
    }
    // Colliders without a Rigidbody2D have no BodyState2D, so the loop above does not reach them.
    for (Collider2D* c : impl->staticColliders) {
        b2Body* b = c->ownBody;
        if (!b->IsEnabled()) continue;
        const Node& n = c->GetNode();
        Vec3 p = n.GetPosition();
        float angle = NodeAngle(n);
        b2Vec2 d = b2Vec2(p.x, p.y) - b->GetPosition();
        if (std::fabs(d.x) >= kPoseEpsilon || std::fabs(d.y) >= kPoseEpsilon ||
            std::fabs(angle - b->GetAngle()) >= kAngleEpsilon)
            place(b, n);
    }
}

void PhysicsWorld2D::SyncAfterStep() {
    // Neighbouring bodies in the list often share a parent, and the inverse is then worked out
    // once for the run.
    ParentFrame frame;
    for (auto& owned : impl->bodies) {
        BodyState2D* rb = owned.get();
        b2Body* b = rb->body;
        if (!b || !(rb->kitLive || b->IsEnabled())) continue;
        b2BodyType type = b->GetType();
        if (type == b2_staticBody || (rb->kitLive && type != b2_dynamicBody)) continue;
        if (rb->driven) {
            // Its node is where the body went; only its own velocity comes back.
            rb->driven = false;
            b->SetLinearVelocity({rb->heldVelocity.x, rb->heldVelocity.y});
            b->SetAngularVelocity(rb->heldAngularVelocity);
            continue;
        }
        // A sleeping body has not moved, so its node is left alone.
        if (!b->IsAwake()) continue;
        if (type == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() == 0 &&
            b->GetAngularVelocity() == 0)
            continue;
        Node& n = rb->component->GetNode();
        const b2Vec2& p = b->GetPosition();
        Vec3 world{p.x, p.y, rb->worldZ};
        Node* parent = n.GetParent();
        // Most bodies here are particles that never turn: their rotation stays as written.
        bool turned = b->GetAngle() != rb->writtenAngle;
        if (parent) {
            if (frame.parent != parent) frame.Set(*parent);
            n.localPosition = frame.ToLocal(world);
            // The world angle is turned back by the parent's rotation: under a parent turned 90
            // degrees about z, a body at 120 gets a local 30.
            if (turned)
                n.localRotation =
                    (frame.inverseRotation * Quat::AngleAxis(b->GetAngle() * kRad2Deg, {0, 0, 1}))
                        .Normalized();
        } else {
            n.localPosition = world;
            if (turned) n.localRotation = Quat::AngleAxis(b->GetAngle() * kRad2Deg, {0, 0, 1});
        }
        // Recorded from the node after writing, so the next SyncBeforeStep does not mistake this
        // move for one by the game.
        rb->writtenAngle = b->GetAngle();
        rb->writtenLocalPosition = n.localPosition;
        rb->writtenLocalRotation = n.localRotation;
        rb->writtenParent = parent;
    }
}

void PhysicsWorld2D::FixedStep(float dt) {
    SLUICE_ASSERT(dt > 0);
    Flush();
    SyncBeforeStep(dt);
    int n = std::max(1, settings.subSteps);
    // A dt of 0.02 with 4 sub-steps gives 0.005 each.
    float h = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        if (settings.sweepCircles) {
            // Taken before each sub-step, because the sweep checks the path of that sub-step
            // alone. The sweeper list must stay as it is until SweepCircles has read the
            // positions.
            impl->sweepStart.resize(impl->sweepers.size());
            for (size_t k = 0; k < impl->sweepers.size(); ++k)
                impl->sweepStart[k] = impl->sweepers[k]->body->GetPosition();
        }
        impl->world.Step(h, settings.velocityIterations, settings.positionIterations);
        if (settings.sweepCircles) SweepCircles();
    }
    SyncAfterStep();
    ++steps;
}

// Catches circles whose centre went through a static or kinematic surface during the sub-step. A
// ray along the centre's path finds the nearest crossing; the circle is set back to touch that
// surface and loses its speed into it.
void PhysicsWorld2D::SweepCircles() {
    auto& list = impl->sweepers;
    for (size_t k = 0; k < list.size(); ++k) {
        b2Body* b = list[k]->body;
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        float r = list[k]->sweepRadius;
        b2Vec2 p0 = impl->sweepStart[k];
        b2Vec2 p1 = b->GetPosition();
        b2Vec2 d = p1 - p0;
        float len2 = d.LengthSquared();
        // With a radius of 0.4, a move of up to 0.1 is ignored. Squares are compared to save the
        // root.
        if (len2 <= kSweepFraction * kSweepFraction * r * r) continue;
        // Box2D paired the body with everything its swept box overlaps: only those static and
        // kinematic pieces can have been crossed, so the ray goes to them alone.
        b2RayCastInput input{p0, p1, 1.0f};
        float fraction = 1;
        b2Vec2 normal(0, 0);
        bool hit = false;
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            bool selfIsA = c->GetFixtureA()->GetBody() == b;
            b2Fixture* other = selfIsA ? c->GetFixtureB() : c->GetFixtureA();
            if (other->IsSensor() || other->GetBody()->GetType() == b2_dynamicBody) continue;
            b2RayCastOutput out;
            int child = selfIsA ? c->GetChildIndexB() : c->GetChildIndexA();
            // Keeps the hit nearest to the start, since the circle would have met that surface
            // first.
            if (other->RayCast(&out, input, child) && out.fraction < fraction) {
                hit = true;
                fraction = out.fraction;
                normal = out.normal;
            }
        }
        if (!hit) continue;
        float len = std::sqrt(len2);
        b2Vec2 dir = (1.0f / len) * d;
        // The cosine of the angle between path and surface normal: 1 head-on, near 0 when grazing.
        // It divides the radius below, so zero and negative values have to be turned away first.
        float approach = -b2Dot(dir, normal);
        if (approach <= 0) continue;
        // Back along the path to where the circle touches the crossed surface.
        float along = std::max(0.0f, fraction * len - (r + b2_linearSlop) / approach);
        // With radius 0.5, slop 0.005 and a hit 1.5 along the path, a head-on circle stops at 1.5
        // - 0.505 = 0.995; at an approach of 0.5 it stops at 1.5 - 1.01 = 0.49. The lower limit of
        // 0 keeps it from landing behind its start.
        b->SetTransform(p0 + along * dir, b->GetAngle());
        b2Vec2 v = b->GetLinearVelocity();
        float into = b2Dot(v, normal);
        // Removes only the part going into the surface: (3, -4) against a normal of (0, 1) becomes
        // (3, 0), so the circle slides on.
        if (into < 0) b->SetLinearVelocity(v - into * normal);
    }
}

void PhysicsWorld2D::AfterFixedStep() {
    auto& events = impl->queue.events;
    // Handlers may switch objects off, which queues their trigger exits behind the rest.
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, because a handler can queue events and make the vector reallocate.
        ContactEvent e = events[i];
        if (!e.a || !e.b) continue;
        switch (e.kind) {
            case EventKind::CollisionEnter:
            case EventKind::TriggerEnter: {
                if (!Live(e.a->node) || !Live(e.b->node)) break;
                // Inserted before delivery, so that a Forget called from a handler finds the pair
                // and erases it.
                if (e.kind == EventKind::TriggerEnter) impl->insideTriggers.insert(Key(e.a, e.b));
                Send(*e.a, *e.b, e.kind);
                if (!e.a->node || !e.b->node) break;  // forgotten meanwhile
                // Checked again, as the first side's handlers may have switched off or destroyed
                // either node.
                if (Live(e.a->node) && Live(e.b->node)) Send(*e.b, *e.a, e.kind);
                break;
            }
            case EventKind::TriggerExit: {
                // Erasing both tests and ends the pair: an exit without a delivered enter, or a
                // second exit, finds nothing and is dropped.
                if (impl->insideTriggers.erase(Key(e.a, e.b)) == 0) break;
                // The side that left may be switched off: the other still hears of it.
                if (Live(e.a->node)) Send(*e.a, *e.b, e.kind);
                if (Live(e.b->node)) Send(*e.b, *e.a, e.kind);
                break;
            }
        }
    }
    // Events added by handlers were handled too, since the loop reads size() afresh.
    events.clear();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vec2 point) {
    // Builds what is still queued, so a collider added just now can be found.
    Flush();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            FixtureOwner* o = OwnerOf(f);
            // The query goes by bounding boxes, which are larger than the shapes, so TestPoint
            // decides. A collider with several fixtures is listed once. Box2D's edge and chain
            // shapes contain no point, so an EdgeCollider2D is not found.
            if (o && o->collider && f->TestPoint(p) &&
                std::find(found.begin(), found.end(), o->collider) == found.end())
                found.push_back(o->collider);
            // True tells Box2D to go on to the next fixture.
            return true;
        }
    } q;
    q.p.Set(point.x, point.y);
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    impl->world.QueryAABB(&q, box);
    return q.found;
}

}  // namespace sluice
