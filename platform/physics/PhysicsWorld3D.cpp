/*
 * Runs a scene's 3D rigid bodies and colliders on Bullet, keeping nodes and Bullet objects in step
 * with each other. Components register through Add, which only queues them; Flush later builds
 * their Bullet objects and refills the compound shape of each enabled body marked dirty. FixedStep
 * flushes, copies node poses into Bullet, steps, copies the poses of moving bodies back and
 * compares the touching pairs with those of the step before. New pairs wait in a list until
 * AfterFixedStep delivers them, so handlers run outside the step and may add or remove components.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Bullet3D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"

namespace sluice {

namespace {

constexpr float kDefaultGravityY = -9.81f;
// Bullet keeps contact points a little apart before it drops them; closer than this is touching.
constexpr float kTouchDistance = 0.01f;
constexpr float kMinMass = 1e-3f;

using ColliderPair = std::pair<Collider3D*, Collider3D*>;

// Orders the two pointers so that a contact seen as (a, b) in one step and (b, a) in the next is
// the same set entry and isn't reported as new.
ColliderPair Key(Collider3D* a, Collider3D* b) {
    return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

bool Live(const Node& n) {
    return !n.IsDestroyed() && n.IsActiveInHierarchy();
}

// World pose without scale: Bullet transforms carry none, so scale goes into the shape in Flush.
// The offset is in the node's local space, which is how a collider's centre is applied.
btTransform NodeTransform(const Node& n, Vec3 localOffset = {}) {
    return btTransform(ToBullet(n.GetRotation()), ToBullet(n.TransformPoint(localOffset)));
}

// A frozen axis gets factor 0 and a free one 1. With only the x flag set the result is (0, 1, 1),
// which cancels motion along or about x.
btVector3 Factor(int flags, int x, int y, int z) {
    return {flags & x ? 0.0f : 1.0f, flags & y ? 0.0f : 1.0f, flags & z ? 0.0f : 1.0f};
}

void ApplyConstraints(btRigidBody& b, int flags) {
    b.setLinearFactor(Factor(flags, kFreeze3DPositionX, kFreeze3DPositionY, kFreeze3DPositionZ));
    b.setAngularFactor(Factor(flags, kFreeze3DRotationX, kFreeze3DRotationY, kFreeze3DRotationZ));
}

// Finds the component behind one side of a contact. An object of a collider's own names it
// directly; a body's object needs the child index to pick a shape from its compound.
Collider3D* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kShapeObject)
        return static_cast<Shape3D*>(o->getUserPointer())->component;
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Body3D*>(o->getUserPointer());
    int n = b->compound.getNumChildShapes();
    // An index that names no child, such as -1, falls back to the first child, so the contact
    // still counts for the body.
    if (childIndex < 0 || childIndex >= n) childIndex = 0;
    if (n == 0) return nullptr;
    return static_cast<Shape3D*>(b->compound.getChildShape(childIndex)->getUserPointer())
        ->component;
}

bool IsTrigger(const Collider3D& c) {
    return c.isTrigger;
}

}  // namespace

// Member order matters: the world is declared after the dispatcher, broadphase and solver it
// points to, so it is destroyed before them. The bodies and shapes come after the world and go
// before it, which is why the destructor takes them out of it first.
struct PhysicsWorld3D::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<Body3D>> bodies;
    std::vector<std::unique_ptr<Shape3D>> shapes;
    std::vector<Rigidbody3D*> pendingBodies;
    std::vector<Collider3D*> pendingColliders;
    std::set<ColliderPair> touching;    // pairs in touch after the last step
    std::vector<ColliderPair> entered;  // to deliver after the step

    // Safe to call twice, because the flag tells whether the object is in the world. Rigid bodies
    // must leave through removeRigidBody, since Bullet also keeps them in lists of its own.
    void Take(btCollisionObject& o, bool& inWorld) {
        if (!inWorld) return;
        if (auto* rb = btRigidBody::upcast(&o))
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(&o);
        inWorld = false;
    }
    // Drops the collider's pairs from both lists. If it is built again and still touches
    // something, that counts as a new contact.
    void Forget(Collider3D* c) {
        std::erase_if(touching,
                      [c](const ColliderPair& p) { return p.first == c || p.second == c; });
        // Blanked, not erased: the delivery loop may be walking the list.
        for (ColliderPair& p : entered)
            if (p.first == c || p.second == c) p = {nullptr, nullptr};
    }
};

PhysicsWorld3D::PhysicsWorld3D(Scene& s) : scene(s), impl(std::make_unique<Impl>()) {
    impl->world.setGravity({0, kDefaultGravityY, 0});
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Components that outlive the world must not reach into it; Bullet's objects leave it first.
    for (auto& b : impl->bodies) {
        impl->Take(*b->body, b->inWorld);
        b->component->world = nullptr;
        b->component->state = nullptr;
    }
    for (auto& s : impl->shapes) {
        if (s->object) impl->Take(*s->object, s->inWorld);
        s->component->world = nullptr;
        s->component->state = nullptr;
    }
    // Components still queued have no Bullet objects yet, so their world pointer is all there is
    // to clear.
    for (Rigidbody3D* rb : impl->pendingBodies) rb->world = nullptr;
    for (Collider3D* c : impl->pendingColliders) c->world = nullptr;
}

Vec3 PhysicsWorld3D::GetGravity() const {
    return FromBullet(impl->world.getGravity());
}

void PhysicsWorld3D::SetGravity(Vec3 gravity) {
    SLUICE_ASSERT(std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z));
    impl->world.setGravity(ToBullet(gravity));
    // Bodies that opted out of gravity are put back to zero after the world's value changes.
    for (auto& b : impl->bodies)
        if (!b->component->useGravity) b->body->setGravity({0, 0, 0});
}

// Counts Bullet objects in play, not Rigidbody3D components. A body with three solid colliders and
// one trigger counts as 2; a disabled body or one without colliders counts as 0.
int PhysicsWorld3D::BodyCount() const {
    return impl->world.getNumCollisionObjects();
}

// ---- Registration ----

void PhysicsWorld3D::Add(Rigidbody3D& rb) {
    // A component belongs to one world at a time. Adding it again while it is queued has no
    // further effect.
    SLUICE_ASSERT(!rb.world || rb.world == this);
    rb.world = this;
    if (std::find(impl->pendingBodies.begin(), impl->pendingBodies.end(), &rb) ==
        impl->pendingBodies.end())
        impl->pendingBodies.push_back(&rb);
}

void PhysicsWorld3D::Remove(Rigidbody3D& rb) {
    SLUICE_ASSERT(rb.world == this);
    std::erase(impl->pendingBodies, &rb);
    if (Body3D* b = rb.state) {
        impl->Take(*b->body, b->inWorld);
        // Its shapes become static colliders of their own, as if it never had a body.
        for (Collider3D* c : b->colliders) {
            // Cleared before the body is freed below, because Detach follows this pointer when the
            // collider is rebuilt. By then rb.world is null, so Flush gives the collider an object
            // of its own.
            c->state->body = nullptr;
            impl->Forget(c);
            Add(*c);
        }
        std::erase_if(impl->bodies, [b](auto& owned) { return owned.get() == b; });
    }
    rb.state = nullptr;
    rb.world = nullptr;
}

void PhysicsWorld3D::SetEnabled(Rigidbody3D& rb, bool on) {
    Body3D* b = rb.state;
    // A body not built yet needs nothing here: Flush reads its enabled state when it builds it.
    if (!b) return;
    b->enabled = on;
    if (!on) {
        impl->Take(*b->body, b->inWorld);
        // The colliders stay attached while the body is off, but their contacts are forgotten, so
        // touching again after it returns is reported anew.
        for (Collider3D* c : b->colliders) impl->Forget(c);
        return;
    }
    // Wherever the node went while it was off, the body starts from there.
    b->body->setWorldTransform(NodeTransform(rb.GetNode()));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    b->writtenParent = nullptr;
    // Only marks the body; the next Flush puts it back into the world.
    b->dirty = true;
}

void PhysicsWorld3D::Add(Collider3D& c) {
    // Also the way to have a built collider rebuilt: Flush detaches whatever is queued and makes
    // its shape again.
    SLUICE_ASSERT(!c.world || c.world == this);
    c.world = this;
    if (std::find(impl->pendingColliders.begin(), impl->pendingColliders.end(), &c) ==
        impl->pendingColliders.end())
        impl->pendingColliders.push_back(&c);
}

// Undoes the building of a collider but keeps its state record, so that Flush can build it again.
// One with its own object leaves the world before that object is freed; one in a body leaves the
// body's list, and the dirty mark gets the compound refilled.
void PhysicsWorld3D::Detach(Collider3D& c) {
    Shape3D* s = c.state;
    if (!s) return;
    if (s->object) impl->Take(*s->object, s->inWorld);
    s->object.reset();
    if (s->body) {
        std::erase(s->body->colliders, &c);
        s->body->dirty = true;
        s->body = nullptr;
    }
    impl->Forget(&c);
}

void PhysicsWorld3D::Remove(Collider3D& c) {
    SLUICE_ASSERT(c.world == this);
    std::erase(impl->pendingColliders, &c);
    // Must come before the record is erased, as the record owns the Bullet object and the shape.
    Detach(c);
    if (Shape3D* s = c.state) {
        std::erase_if(impl->shapes, [s](auto& owned) { return owned.get() == s; });
    }
    c.state = nullptr;
    c.world = nullptr;
}

// ---- Building ----

void PhysicsWorld3D::Flush() {
    // Loops until both queues are empty, because each kind can queue the other: a new body queues
    // the colliders below it, and a collider can queue a body that has none of its objects yet.
    while (!impl->pendingBodies.empty() || !impl->pendingColliders.empty()) {
        while (!impl->pendingBodies.empty()) {
            // Works on a moved-out batch, since Add may push to the queue during the loop and
            // would otherwise invalidate the iteration.
            std::vector<Rigidbody3D*> batch = std::move(impl->pendingBodies);
            impl->pendingBodies.clear();
            for (Rigidbody3D* rb : batch) {
                if (rb->state) continue;
                auto owned = std::make_unique<Body3D>();
                Body3D* b = owned.get();
                b->component = rb;
                // The mass of 1 is a placeholder; the real mass and inertia are set below, once
                // the compound has its shapes.
                btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->compound);
                b->body = std::make_unique<btRigidBody>(info);
                b->body->setUserIndex(kBodyObject);
                b->body->setUserPointer(b);
                b->body->setWorldTransform(NodeTransform(rb->GetNode()));
                b->enabled = rb->IsActiveAndEnabled();
                rb->state = b;
                impl->bodies.push_back(std::move(owned));
                // Colliders already built without it now belong to it.
                std::vector<Collider3D*> below;
                rb->GetNode().GetComponentsInChildren<Collider3D>(below, true);
                for (Collider3D* c : below)
                    if (c->world == this && c->GetAttachedRigidbody() == rb) Add(*c);
            }
        }
        while (!impl->pendingColliders.empty()) {
            std::vector<Collider3D*> batch = std::move(impl->pendingColliders);
            impl->pendingColliders.clear();
            for (Collider3D* c : batch) {
                // Comes before the enabled check, so queuing a disabled collider takes it out of
                // the world.
                Detach(*c);
                if (!c->IsActiveAndEnabled() || c->GetNode().IsDestroyed()) continue;
                if (!c->state) {
                    auto owned = std::make_unique<Shape3D>();
                    owned->component = c;
                    c->state = owned.get();
                    impl->shapes.push_back(std::move(owned));
                }
                Shape3D* s = c->state;
                Node& n = c->GetNode();
                // Scale is baked into the shape by absolute value, so a mirrored node with scale
                // -2 gets the same size as one with 2.
                Vec3 scale = n.GetLossyScale();
                s->shape =
                    c->MakeShape({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
                if (!s->shape) continue;
                s->shape->setUserPointer(s);
                Rigidbody3D* rb = c->GetAttachedRigidbody();
                // Triggers stay out of the compound even below a body, because the no-response
                // flag applies to a whole Bullet object and would stop the body's solid colliders
                // from pushing.
                if (rb && rb->world == this && !c->isTrigger) {
                    if (!rb->state) {  // made meanwhile: the next round builds it first
                        Add(*rb);
                        Add(*c);
                        continue;
                    }
                    s->body = rb->state;
                    s->body->colliders.push_back(c);
                    s->body->dirty = true;
                    continue;
                }
                // A static collider or a trigger: an object of its own that follows its node.
                s->object = std::make_unique<btCollisionObject>();
                s->object->setCollisionShape(s->shape.get());
                s->object->setUserIndex(kShapeObject);
                s->object->setUserPointer(s);
                s->object->setFriction(c->friction);
                s->object->setRestitution(c->bounciness);
                s->object->setWorldTransform(NodeTransform(n, c->center));
                // A trigger still produces contact points, which FixedStep reads, but the solver
                // doesn't push anything apart because of it.
                int flags = c->isTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE
                                         : btCollisionObject::CF_STATIC_OBJECT;
                s->object->setCollisionFlags(flags);
                s->object->setActivationState(DISABLE_DEACTIVATION);
                impl->world.addCollisionObject(s->object.get());
                s->inWorld = true;
            }
        }
    }
    for (auto& owned : impl->bodies) {
        Body3D& b = *owned;
        if (!b.dirty || !b.enabled) continue;
        b.dirty = false;
        // The body is out of the world while its shapes, mass and flags change; adding it again
        // makes Bullet file it by the new values.
        impl->Take(*b.body, b.inWorld);
        Rigidbody3D& rb = *b.component;
        Node& node = rb.GetNode();
        while (b.compound.getNumChildShapes() > 0)
            b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
        Quat inverse = node.GetRotation().Inverse();
        Vec3 origin = node.GetPosition();
        float friction = 0, bounciness = 0;
        for (Collider3D* c : b.colliders) {
            const Node& cn = c->GetNode();
            // Brings the collider into the body's frame. With the body at (10, 0, 0) turned 90
            // degrees about z and the collider's centre at (10, 2, 0), the offset (0, 2, 0) turns
            // back to (2, 0, 0).
            Vec3 at = inverse * (cn.TransformPoint(c->center) - origin);
            Quat turn = (inverse * cn.GetRotation()).Normalized();
            b.compound.addChildShape(btTransform(ToBullet(turn), ToBullet(at)),
                                     c->state->shape.get());
            // One Bullet body has a single friction and bounciness, so the largest of its
            // colliders wins: 0.2 and 0.6 give 0.6.
            friction = std::max(friction, c->friction);
            bounciness = std::max(bounciness, c->bounciness);
        }
        if (b.colliders.empty()) continue;  // nothing to collide with: it stays out of play
        btRigidBody& body = *b.body;
        body.setCollisionShape(&b.compound);
        body.setFriction(friction);
        body.setRestitution(bounciness);
        body.setDamping(Clamp01(rb.drag), Clamp01(rb.angularDrag));
        // The kinematic bit is cleared first, so a body switched back to dynamic doesn't keep it.
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, {0, 0, 0});
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            // Bullet takes mass 0 to mean immovable, so a dynamic body gets at least kMinMass: a
            // mass of 0 becomes 0.001.
            float mass = std::max(rb.mass, kMinMass);
            btVector3 inertia;
            b.compound.calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            // Awake with a fresh sleep timer: a body held still for seconds (frozen until a
            // blast) would otherwise fall asleep again on its first step and hang in the air.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        body.updateInertiaTensor();
        ApplyConstraints(body, rb.constraints);
        // Must be set before addRigidBody, which gives the world's gravity to bodies without this
        // flag. The zero set afterwards clears any gravity left from an earlier build.
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        impl->world.addRigidBody(&body);
        if (!rb.useGravity) body.setGravity({0, 0, 0});
        b.inWorld = true;
        b.writtenLocalPosition = node.localPosition;
        b.writtenLocalRotation = node.localRotation;
        b.writtenParent = node.GetParent();
        // Looks for a 2D body on the same node, which stands in for this one in the 2D world. Once
        // one is found, planeZ stays fixed; until then each rebuild takes it again from the node.
        if (!b.standIn) {
            b.standIn = node.GetComponent<Rigidbody2D>();
            b.planeZ = origin.z;
            if (b.standIn) b.standIn->SetBodyType(BodyType2D::Kinematic);
        }
    }
}

// ---- Stepping ----

void PhysicsWorld3D::FixedStep(float dt) {
    // Needs a positive step. Nodes are read before the simulation and written after it, so game
    // code that moves a node between steps is picked up here.
    SLUICE_ASSERT(dt > 0);
    Flush();
    for (auto& owned : impl->bodies) {
        Body3D& b = *owned;
        if (!b.inWorld) continue;
        Node& n = b.component->GetNode();
        btRigidBody& body = *b.body;
        if (body.isKinematicObject()) {
            // Bullet takes its velocity from the jump, so it pushes what lies in its way.
            body.setWorldTransform(NodeTransform(n));
            continue;
        }
        // Compares the local pose and parent with what was last written, so a moving parent alone
        // doesn't make the body jump.
        if (n.localPosition == b.writtenLocalPosition &&
            n.localRotation == b.writtenLocalRotation && n.GetParent() == b.writtenParent)
            continue;
        // The game moved the node: the body jumps there.
        body.setWorldTransform(NodeTransform(n));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
        body.activate(true);
        b.writtenLocalPosition = n.localPosition;
        b.writtenLocalRotation = n.localRotation;
        b.writtenParent = n.GetParent();
    }
    // Static colliders and triggers follow their nodes here; those that haven't moved are skipped,
    // which saves refreshing their bounds.
    for (auto& s : impl->shapes) {
        if (!s->inWorld) continue;
        const Collider3D& c = *s->component;
        btTransform t = NodeTransform(c.GetNode(), c.center);
        if (t == s->object->getWorldTransform()) continue;
        s->object->setWorldTransform(t);
        impl->world.updateSingleAabb(s->object.get());
    }

    // With 0 as the maximum number of substeps, Bullet makes one step of exactly dt instead of
    // dividing the time into its own fixed steps.
    impl->world.stepSimulation(dt, 0);
    ++steps;

    for (auto& owned : impl->bodies) {
        Body3D& b = *owned;
        if (!b.inWorld) continue;
        Rigidbody3D& rb = *b.component;
        Node& n = rb.GetNode();
        // Kinematic bodies are driven by their nodes and sleeping ones haven't moved, so neither
        // is written back.
        if (!b.body->isKinematicObject() && b.body->isActive()) {
            const btTransform& t = b.body->getWorldTransform();
            n.SetPosition(FromBullet(t.getOrigin()));
            n.SetRotation(FromBullet(t.getRotation()).Normalized());
            // Read back from the node rather than taken from Bullet, so rounding in the conversion
            // to local space can't look like a move by the game.
            b.writtenLocalPosition = n.localPosition;
            b.writtenLocalRotation = n.localRotation;
            b.writtenParent = n.GetParent();
        }
        if (b.standIn) {
            bool inPlane = std::fabs(n.GetPosition().z - b.planeZ) <= rb.planeReach;
            if (b.standIn->IsSimulated() != inPlane) b.standIn->SetSimulated(inPlane);
        }
    }

    // A set, because one pair can have several contact points or manifolds and must be reported
    // once.
    std::set<ColliderPair> now;
    int manifolds = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // A manifold can outlast the touch: a point with a gap of 0.005 counts, one with 0.02
            // doesn't.
            if (p.getDistance() > kTouchDistance) continue;
            Collider3D* a = ColliderOf(m->getBody0(), p.m_index0);
            Collider3D* b = ColliderOf(m->getBody1(), p.m_index1);
            if (a && b && a != b) now.insert(Key(a, b));
        }
    }
    // Only pairs absent after the previous step are queued. A pair that parts for a step and meets
    // again is reported again.
    for (const ColliderPair& p : now)
        if (!impl->touching.count(p)) impl->entered.push_back(p);
    impl->touching = std::move(now);
}

void PhysicsWorld3D::AfterFixedStep() {
    auto send = [](Collider3D& to, Collider3D& other, bool trigger) {
        auto deliver = [&](Node& n) {
            auto& comps = n.Components();
            // The size is read on each pass and elements are reached by index, since an added
            // component may reallocate the list.
            for (size_t k = 0; k < comps.size(); ++k) {  // a handler may add components
                Component* c = comps[k].get();
                if (!c->IsActiveAndEnabled()) continue;
                if (trigger)
                    c->OnTriggerEnter(other.GetNode());
                else
                    c->OnCollisionEnter(other.GetNode());
            }
        };
        deliver(to.GetNode());
        Rigidbody3D* rb = to.GetAttachedRigidbody();
        // A collider on a child node also tells the node of its body; the node check keeps a
        // shared node from hearing twice.
        if (rb && &rb->GetNode() != &to.GetNode() && Live(rb->GetNode())) deliver(rb->GetNode());
    };
    // Handlers may remove colliders, which blanks their pairs in this list.
    for (size_t i = 0; i < impl->entered.size(); ++i) {
        // Copies the pair, so the comparison after the first send can tell whether a handler got
        // the entry blanked.
        auto [a, b] = impl->entered[i];
        if (!a || !b) continue;
        if (!Live(a->GetNode()) || !Live(b->GetNode())) continue;
        // One trigger is enough to make it a trigger event for both sides.
        bool trigger = IsTrigger(*a) || IsTrigger(*b);
        send(*a, *b, trigger);
        if (impl->entered[i].first != a) continue;  // one side went meanwhile
        if (Live(a->GetNode()) && Live(b->GetNode())) send(*b, *a, trigger);
    }
    impl->entered.clear();
}

std::vector<Collider3D*> PhysicsWorld3D::OverlapSphere(Vec3 centre, float radius) {
    SLUICE_ASSERT(std::isfinite(radius));
    // Includes colliders still queued. Built ones are tested where Bullet last had them, because
    // node moves are copied over only in FixedStep.
    Flush();
    std::vector<Collider3D*> found;
    if (radius <= 0) return found;
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    struct Result : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        std::vector<Collider3D*>* found = nullptr;
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet also passes on near misses; a positive distance means a gap, so only touching
            // or overlapping shapes count.
            if (p.getDistance() > 0) return 0;
            // The probe can come on either side. For a body, the wrapper holds the child shape,
            // whose user pointer leads to the single collider that was hit.
            const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
            auto* s = static_cast<Shape3D*>(other->getCollisionShape()->getUserPointer());
            // A collider may give several contact points but is listed once.
            if (s && std::find(found->begin(), found->end(), s->component) == found->end())
                found->push_back(s->component);
            return 0;
        }
    } result;
    result.self = &probe;
    result.found = &found;
    impl->world.contactTest(&probe, result);
    return found;
}

}  // namespace sluice
