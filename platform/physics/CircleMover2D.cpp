/*
 * Moves circle bodies in place of Box2D's step: for each circle it gathers nearby shapes from the
 * world's broad phase, solves velocity and then position against them, and writes the result to
 * the body. Shapes are copied once per step and cell lists are shared between circles; one stamp,
 * advanced at the start of Move, tells fresh entries from stale ones. A record per body carries
 * its triggers, touched owners and rest time to the next step, so that only changes are reported.
 * Records hold plain pointers to owners, so Forget has to run before an owner goes.
 */
#include "platform/physics/CircleMover2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/BodyState2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

namespace {

// With the margin on both sides, a cell's list covers a square 2 units wide.
constexpr float kCell = 1.0f;
// How far past its radius a circle may reach this step and still make do with its cell's list.
constexpr float kCellMargin = 0.5f;
// A touch begins this near (Box2D's skin on polygons and edges).
constexpr float kTouchSlop = 2.0f * b2_linearSlop;
// Of an overlap, the most undone in one step, as Box2D's position correction does.
constexpr float kMaxCorrection = 0.2f;
constexpr float kCorrectionShare = 0.8f;
// Box2D's rules for bouncing and sleeping.
constexpr float kBounceSpeed = 1.0f;  // a fixture's default restitution threshold
constexpr float kSleepSpeed = b2_linearSleepTolerance;
constexpr float kTimeToSleep = b2_timeToSleep;
// Only a circle resting on something below it may sleep: one left against a wall must fall.
constexpr float kSupportNormal = 0.5f;
// Once a circle has this many, further owners are neither kept nor reported that step.
constexpr int kMaxKept = 6;  // triggers and touched owners remembered per circle
constexpr int kMaxContacts = 8;
// One contact's push changes the speed at the others, as in a corner, so the contacts are gone
// over several times.
constexpr int kVelocityPasses = 4;
constexpr int kPositionPasses = 3;

// One fixture child in world coordinates, good only for the step it was copied in. v holds the
// centre of a Round, the two ends of a Segment or the count corners of a Polygon; n is filled only
// for polygons and the ghosts only for segments.
struct Shape {
    enum Kind : uint8_t { Round, Segment, Polygon };
    Kind kind = Round;
    bool sensor = false, oneSided = false;
    int count = 0;
    float radius = 0;
    float friction = 0, restitution = 0;
    b2Body* body = nullptr;
    FixtureOwner* owner = nullptr;
    b2AABB box;
    b2Filter filter;
    b2Vec2 v[b2_maxPolygonVertices];
    b2Vec2 n[b2_maxPolygonVertices];
    b2Vec2 ghost0, ghost3;
};

struct Hit {
    float distance;  // from the centre to the surface; negative inside
    b2Vec2 normal;   // from the surface towards the centre
    b2Vec2 point;
};

// The surface nearest to q if it lies within reach of it, as Box2D's circle manifolds find it
// (one-sided edges only from their front, a chain's corner only once).
bool Closest(const Shape& s, b2Vec2 q, float reach, Hit& hit) {
    switch (s.kind) {
        case Shape::Round: {
            b2Vec2 d = q - s.v[0];
            float len = d.Length();
            float dist = len - s.radius;
            if (dist > reach) return false;
            // With the centres together there is no direction to take, so up is chosen.
            hit.normal = len > b2_epsilon ? (1.0f / len) * d : b2Vec2(0, 1);
            hit.distance = dist;
            hit.point = s.v[0] + s.radius * hit.normal;
            return true;
        }
        case Shape::Segment: {
            b2Vec2 a = s.v[0], b = s.v[1], e = b - a;
            // For an edge from (0, 0) to (1, 0) this gives (0, -1), so the front of a one-sided
            // edge is on the right going from a to b. It is not yet unit length, so offset carries
            // the edge's length as a factor until it is divided out below.
            b2Vec2 n(e.y, -e.x);
            float offset = b2Dot(n, q - a);
            if (s.oneSided && offset < 0) return false;
            // These place q along the edge: v at or below zero means before a, u at or below zero
            // means past b, and otherwise the nearest point lies between them.
            float u = b2Dot(e, b - q), v = b2Dot(e, q - a);
            b2Vec2 p;
            if (v <= 0) {
                p = a;
                // Here q lies alongside the previous edge of the chain, which answers for it;
                // reporting the corner too would push the circle twice.
                if (s.oneSided && b2Dot(a - s.ghost0, a - q) > 0) return false;
            } else if (u <= 0) {
                p = b;
                if (s.oneSided && b2Dot(s.ghost3 - b, q - b) > 0) return false;
            } else {
                float len = n.Normalize();
                if (len <= b2_epsilon) return false;
                float dist = std::fabs(offset) / len;
                if (dist > reach) return false;
                // A two-sided edge pushes towards whichever side the centre is on.
                hit.normal = offset < 0 ? -n : n;
                hit.distance = dist;
                hit.point = q - dist * hit.normal;
                return true;
            }
            b2Vec2 d = q - p;
            float len = d.Length();
            if (len > reach) return false;
            if (len <= b2_epsilon) {
                // The centre sits on the end point itself, so the edge's own normal stands in for
                // a direction that can't be computed.
                n.Normalize();
                d = n;
                len = 0;
            } else {
                d *= 1.0f / len;
            }
            hit.normal = d;
            hit.distance = len;
            hit.point = p;
            return true;
        }
        case Shape::Polygon: {
            int face = 0;
            float separation = -b2_maxFloat;
            for (int i = 0; i < s.count; ++i) {
                float d = b2Dot(s.n[i], q - s.v[i]);
                // One face plane further off than the reach is enough to rule out the whole
                // polygon.
                if (d > reach + s.radius) return false;
                // The face with the greatest separation is the nearest one; for a centre inside,
                // it is the shallowest way out.
                if (d > separation) {
                    separation = d;
                    face = i;
                }
            }
            b2Vec2 v1 = s.v[face], v2 = s.v[face + 1 < s.count ? face + 1 : 0];
            if (separation < b2_epsilon) {  // the centre is inside
                hit.normal = s.n[face];
                hit.distance = separation - s.radius;
                hit.point = q - separation * s.n[face];
                return true;
            }
            // Outside, the nearest point is a corner when q projects past either end of the face;
            // only between the ends does the face's normal hold.
            float u1 = b2Dot(q - v1, v2 - v1), u2 = b2Dot(q - v2, v1 - v2);
            b2Vec2 p;
            if (u1 <= 0) {
                p = v1;
            } else if (u2 <= 0) {
                p = v2;
            } else {
                hit.normal = s.n[face];
                hit.distance = separation - s.radius;
                hit.point = q - separation * s.n[face];
                return hit.distance <= reach;
            }
            b2Vec2 d = q - p;
            float len = d.Length();
            if (len - s.radius > reach) return false;
            hit.normal = len > b2_epsilon ? (1.0f / len) * d : s.n[face];
            hit.distance = len - s.radius;
            hit.point = p + s.radius * hit.normal;
            return true;
        }
    }
    return false;
}

// Box2D's fixture filter.
bool Collides(const b2Filter& a, const b2Filter& b) {
    // Two fixtures in the same nonzero group are settled by its sign alone; the masks count only
    // otherwise, and then both must agree.
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// What one circle carries from step to step. stamp is the last step that moved it, slowTime how
// long it has rested, and inside and touching count the filled entries of the two arrays, whose
// remaining entries are unset.
struct Record {
    FixtureOwner* self = nullptr;
    uint32_t stamp = 0;
    float slowTime = 0;
    int inside = 0, touching = 0;
    FixtureOwner* triggers[kMaxKept];
    FixtureOwner* touched[kMaxKept];
    bool used = false;
};

bool Holds(FixtureOwner* const* list, int count, const FixtureOwner* o) {
    for (int k = 0; k < count; ++k)
        if (list[k] == o) return true;
    return false;
}

// The last entry fills the hole, so k stays put to test it next; the order of the list is not
// kept.
void Drop(FixtureOwner** list, int& count, const FixtureOwner* o) {
    for (int k = 0; k < count;) {
        if (list[k] == o)
            list[k] = list[--count];
        else
            ++k;
    }
}

}  // namespace

struct CircleMover2D::Impl {
    explicit Impl(PhysicsWorld2D& w) : world(w) {}

    PhysicsWorld2D& world;
    // Indexed by kitSlot. A freed record stays in place for reuse, so the other slots' numbers
    // remain valid.
    std::vector<Record> records;
    std::vector<int> freeSlots;
    uint32_t stamp = 0;

    // The world's shapes met this step, one per broad-phase proxy.
    std::vector<Shape> shapes;
    // Both are indexed by proxy id. An entry counts only if its stamp is the current one, which
    // saves clearing them each step.
    std::vector<uint32_t> proxyStamp;
    std::vector<int> proxyShape;
    // The cells' lists of shapes, in one array; a small open-addressed table finds a cell.
    struct Cell {
        int64_t key = 0;
        uint32_t stamp = 0;
        int begin = 0, end = 0;
    };
    std::vector<Cell> cells;
    std::vector<int> lists;
    std::vector<int> own;  // a circle's own list, when it reaches past its cell
    std::vector<std::pair<const Shape*, Hit>> sensorScratch;
    std::vector<const FixtureOwner*> metOwners;  // sorted, of this step's shapes

    // Gives the proxy's index in shapes, copying its fixture on the first request of the step. The
    // answer is -1 for a fixture without an owner or node or of an unknown type, and that is
    // remembered too.
    int ShapeOf(int proxyId) {
        if (proxyId >= static_cast<int>(proxyStamp.size())) {
            // Grows well past the id so that this is rare: id 100 gives 264 entries. New ones get
            // stamp 0, which the current stamp never equals.
            proxyStamp.resize(static_cast<size_t>(proxyId) * 2 + 64, 0);
            proxyShape.resize(proxyStamp.size(), -1);
        }
        if (proxyStamp[proxyId] == stamp) return proxyShape[proxyId];
        proxyStamp[proxyId] = stamp;
        const b2BroadPhase& bp = world.Native().GetContactManager().m_broadPhase;
        auto* proxy = static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        auto* owner = reinterpret_cast<FixtureOwner*>(f->GetUserData().pointer);
        if (!owner || !owner->node) {
            proxyShape[proxyId] = -1;
            return -1;
        }
        Shape s;
        s.sensor = f->IsSensor();
        s.friction = f->GetFriction();
        s.restitution = f->GetRestitution();
        s.body = f->GetBody();
        s.owner = owner;
        s.box = proxy->aabb;
        s.filter = f->GetFilterData();
        const b2Transform& xf = s.body->GetTransform();
        const b2Shape* shape = f->GetShape();
        switch (shape->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(shape);
                s.kind = Shape::Round;
                s.v[0] = b2Mul(xf, c->m_p);
                s.radius = c->m_radius;
                break;
            }
            case b2Shape::e_edge:
            case b2Shape::e_chain: {
                // A chain stores only its vertices, so GetChildEdge fills this local edge with the
                // proxy's child. It is declared outside the branch because e may point to it until
                // the copies are made.
                b2EdgeShape edge;
                const b2EdgeShape* e = &edge;
                if (shape->GetType() == b2Shape::e_chain)
                    static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, proxy->childIndex);
                else
                    e = static_cast<const b2EdgeShape*>(shape);
                s.kind = Shape::Segment;
                s.v[0] = b2Mul(xf, e->m_vertex1);
                s.v[1] = b2Mul(xf, e->m_vertex2);
                s.ghost0 = b2Mul(xf, e->m_vertex0);
                s.ghost3 = b2Mul(xf, e->m_vertex3);
                s.oneSided = e->m_oneSided;
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(shape);
                s.kind = Shape::Polygon;
                s.count = p->m_count;
                s.radius = p->m_radius;
                for (int i = 0; i < p->m_count; ++i) {
                    s.v[i] = b2Mul(xf, p->m_vertices[i]);
                    // Normals are turned but not shifted, hence the rotation alone.
                    s.n[i] = b2Mul(xf.q, p->m_normals[i]);
                }
                break;
            }
            default:
                proxyShape[proxyId] = -1;
                return -1;
        }
        proxyShape[proxyId] = static_cast<int>(shapes.size());
        shapes.push_back(s);
        return proxyShape[proxyId];
    }

    // Appends to out the shapes whose boxes overlap the box.
    void Query(const b2AABB& box, std::vector<int>& out) {
        struct Callback {
            Impl* self;
            std::vector<int>* out;
            bool QueryCallback(int32 proxyId) {
                int k = self->ShapeOf(proxyId);
                if (k >= 0) out->push_back(k);
                // Returning true keeps the query going to the next proxy.
                return true;
            }
        } callback{this, &out};
        world.Native().GetContactManager().m_broadPhase.Query(&callback, box);
    }

    // The cell's list (made on its first use this step): [begin, end) of lists.
    std::pair<int, int> CellList(int cx, int cy) {
        // The cell's x fills the upper 32 bits and y the lower. The cast to unsigned keeps a
        // negative y from spilling into the upper half: (1, -1) becomes 0x1FFFFFFFF.
        int64_t key = (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy);
        size_t mask = cells.size() - 1;
        // The hash picks a slot, and the probe goes on past slots that other cells took this step;
        // a slot with an old stamp is free. It ends because the table has at least two slots per
        // circle and a circle asks for at most one cell.
        size_t h =
            static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (cells[h].stamp == stamp && cells[h].key != key) h = (h + 1) & mask;
        Cell& c = cells[h];
        if (c.stamp != stamp) {
            c.stamp = stamp;
            c.key = key;
            // Query only appends, so the cell's shapes lie side by side in lists. Offsets are kept
            // rather than pointers because lists may move as it grows.
            c.begin = static_cast<int>(lists.size());
            b2AABB box;
            // Cell 3 asks for everything between 2.5 and 4.5 on its axis.
            box.lowerBound.Set(cx * kCell - kCellMargin, cy * kCell - kCellMargin);
            box.upperBound.Set((cx + 1) * kCell + kCellMargin, (cy + 1) * kCell + kCellMargin);
            Query(box, lists);
            c.end = static_cast<int>(lists.size());
        }
        return {c.begin, c.end};
    }

    // Gives the body's record, taking a freed slot or a new one if it has none. The reference
    // holds only until records grows again.
    Record& RecordOf(BodyState2D& state) {
        if (state.kitSlot < 0) {
            if (!freeSlots.empty()) {
                state.kitSlot = freeSlots.back();
                freeSlots.pop_back();
            } else {
                state.kitSlot = static_cast<int>(records.size());
                records.emplace_back();
            }
            records[state.kitSlot] = Record{};
            records[state.kitSlot].used = true;
        }
        return records[state.kitSlot];
    }

    void MoveOne(CircleMover2D::Circle& c, float dt, const b2Filter& filter, float radius,
                 float mass, Record& rec, b2Body& body);
};

CircleMover2D::CircleMover2D(PhysicsWorld2D& world) : impl(std::make_unique<Impl>(world)) {}

CircleMover2D::~CircleMover2D() = default;

// Slots outside the range, such as -1, are ignored. Trigger exits are not reported here, and the
// slot goes to the next body that needs one, so whoever held the number must drop it and release
// it only once.
void CircleMover2D::Release(int slot) {
    if (slot < 0 || slot >= static_cast<int>(impl->records.size())) return;
    impl->records[slot] = Record{};
    impl->freeSlots.push_back(slot);
}

void CircleMover2D::Forget(const FixtureOwner& owner) {
    Impl& m = *impl;
    if (owner.kitSlot >= 0 && owner.kitSlot < static_cast<int>(m.records.size())) {
        Record& r = m.records[owner.kitSlot];
        // A slot since handed to another circle is left alone. Clearing self keeps Move's last
        // loop from reporting through a pointer to an owner that has gone.
        if (r.self == &owner) {
            r.self = nullptr;
            r.inside = r.touching = 0;
        }
        return;
    }
    // Only what the circles met in the last step can be in their records.
    if (!std::binary_search(m.metOwners.begin(), m.metOwners.end(), &owner)) return;
    for (Record& r : m.records) {
        if (!r.used) continue;
        if (r.touching && Holds(r.touched, r.touching, &owner)) {
            Drop(r.touched, r.touching, &owner);
            r.slowTime = 0;  // what it rested on may be gone
        }
        // The trigger is dropped without a report of leaving it.
        if (r.inside) Drop(r.triggers, r.inside, &owner);
    }
}

void CircleMover2D::Move(std::vector<Circle>& circles, float dt) {
    Impl& m = *impl;
    ++m.stamp;
    if (m.stamp == 0) ++m.stamp;  // 0 marks a slot never stamped
    m.shapes.clear();
    m.lists.clear();
    // The size is a power of two because CellList masks with size - 1. For 100 circles it goes 64,
    // 128, 256, the first to reach 200.
    size_t want = 64;
    while (want < 2 * circles.size()) want *= 2;
    if (m.cells.size() < want) m.cells.assign(want, Impl::Cell{});

    for (Circle& c : circles) {
        b2Body* body = c.body ? c.body->Body() : nullptr;
        BodyState2D* state = c.body ? c.body->state : nullptr;
        // A circle skipped here keeps its old stamp, so the last loop treats it as out of play.
        if (!body || !state || !c.collider || c.collider->fixtures.empty()) continue;
        b2Fixture* fixture = c.collider->fixtures.front();
        if (fixture->GetType() != b2Shape::e_circle) continue;
        Record& rec = m.RecordOf(*state);
        rec.self = &c.collider->owner;
        // Lets Forget go straight to this record when the owner is the circle itself.
        rec.self->kitSlot = state->kitSlot;
        rec.stamp = m.stamp;
        m.MoveOne(c, dt, fixture->GetFilterData(), fixture->GetShape()->m_radius, body->GetMass(),
                  rec, *body);
    }

    // Taken from all shapes copied this step, so it covers whatever the records of this step's
    // circles can hold. Forget's binary search needs it sorted.
    m.metOwners.clear();
    for (const Shape& s : m.shapes) m.metOwners.push_back(s.owner);
    std::sort(m.metOwners.begin(), m.metOwners.end());
    m.metOwners.erase(std::unique(m.metOwners.begin(), m.metOwners.end()), m.metOwners.end());

    // Circles out of play since the last step leave their triggers, as a switched-off body does.
    for (Record& r : m.records) {
        if (!r.used || r.stamp == m.stamp) continue;
        // Touches end silently, since only their beginnings are reported; triggers are reported at
        // both ends.
        r.slowTime = 0;
        r.touching = 0;
        if (r.self) {
            for (int k = 0; k < r.inside; ++k)
                m.world.ReportTrigger(*r.self, *r.triggers[k], false);
        }
        r.inside = 0;
    }
}

// Takes one circle through a whole step. A sleeping one goes through with zero velocity, so that
// its support and triggers are still checked. dt must be above zero, as gaps are divided by it,
// and rec.self must be set already.
void CircleMover2D::Impl::MoveOne(CircleMover2D::Circle& c, float dt, const b2Filter& filter,
                                  float radius, float mass, Record& rec, b2Body& body) {
    bool asleep = !body.IsAwake();
    if (asleep && c.push) {
        body.SetAwake(true);
        asleep = false;
    }
    b2Vec2 x0 = body.GetPosition();
    b2Vec2 v(c.velocity.x, c.velocity.y);
    if (asleep) {
        v.SetZero();
    } else {
        // Box2D's integration: gravity, then drag.
        v += dt * body.GetGravityScale() * world.Native().GetGravity();
        // Dividing rather than subtracting means strong drag can't turn the velocity round: dt
        // 0.02 with damping 5 leaves 1 / 1.1 of it.
        v *= 1.0f / (1.0f + dt * body.GetLinearDamping());
        float travel = dt * v.Length();
        if (travel > b2_maxTranslation) v *= b2_maxTranslation / travel;
    }
    // Speed 5 at dt 0.02 with Box2D's default slop of 0.005 reaches 0.11, so a circle of radius
    // 0.2 looks 0.31 around its centre.
    float reach = dt * v.Length() + kTouchSlop;
    float extent = radius + reach;

    // The shapes near enough: the cell's, unless the circle reaches past what the cell asked for.
    int cx = static_cast<int>(std::floor(x0.x / kCell));
    int cy = static_cast<int>(std::floor(x0.y / kCell));
    const int* list;
    int listCount;
    float lx = x0.x - cx * kCell, ly = x0.y - cy * kCell;
    // At 0.9 within the cell, an extent of 0.31 ends at 1.21, inside the 1.5 the cell asked for;
    // an extent of 0.7 would end at 1.6 and need its own query.
    if (lx - extent >= -kCellMargin && ly - extent >= -kCellMargin &&
        lx + extent <= kCell + kCellMargin && ly + extent <= kCell + kCellMargin) {
        auto [begin, end] = CellList(cx, cy);
        list = lists.data() + begin;
        listCount = end - begin;
    } else {
        own.clear();
        b2AABB box;
        box.lowerBound = x0 - b2Vec2(extent, extent);
        box.upperBound = x0 + b2Vec2(extent, extent);
        Query(box, own);
        list = own.data();
        listCount = static_cast<int>(own.size());
    }

    FixtureOwner* inside[kMaxKept];
    FixtureOwner* touched[kMaxKept];
    int nInside = 0, nTouched = 0;
    struct Contact {
        const Shape* shape;
        b2Vec2 normal, point;
        float gap;
        float target;  // the least normal speed the contact allows
        float share;   // of a push, what the circle takes (a dynamic body takes the rest)
        float pushed;  // normal speed given so far
    };
    Contact contacts[kMaxContacts];
    int nContacts = 0;
    // The cell's list serves any circle in the cell, so shapes beyond this one's own box are
    // passed over cheaply.
    b2Vec2 lo = x0 - b2Vec2(extent, extent), hi = x0 + b2Vec2(extent, extent);
    float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    float pRestitution = 0, pFriction = 0;
    if (const b2Fixture* f = body.GetFixtureList()) {
        pRestitution = f->GetRestitution();
        pFriction = f->GetFriction();
    }
    // Read afresh at each use, because the pushes below change the velocity of dynamic bodies.
    auto bodyVelocity = [](const Shape& s, b2Vec2 at) {
        return s.body->GetType() == b2_staticBody ? b2Vec2(0, 0)
                                                  : s.body->GetLinearVelocityFromWorldPoint(at);
    };
    // These and the contacts point into shapes, so nothing after this may query the broad phase,
    // which could make shapes grow and move.
    std::vector<std::pair<const Shape*, Hit>>& sensors = sensorScratch;
    sensors.clear();
    for (int k = 0; k < listCount; ++k) {
        const Shape& s = shapes[list[k]];
        if (s.box.upperBound.x < lo.x || s.box.upperBound.y < lo.y || s.box.lowerBound.x > hi.x ||
            s.box.lowerBound.y > hi.y)
            continue;
        if (!Collides(filter, s.filter)) continue;
        Hit hit;
        // Closest measures from the centre, so it is given the extent; the radius comes off when
        // the gap is worked out.
        if (!Closest(s, x0, extent, hit)) continue;
        if (s.sensor) {
            sensors.push_back({&s, hit});
            continue;
        }
        // It goes on rather than stopping, since sensors further down the list still count.
        if (nContacts == kMaxContacts) continue;
        Contact& c = contacts[nContacts++];
        c.shape = &s;
        c.normal = hit.normal;
        c.point = hit.point;
        c.gap = hit.distance - radius;
        c.pushed = 0;
        c.share = 1;
        if (s.body->GetType() == b2_dynamicBody && invMass > 0) {
            b2Vec2 r = hit.point - s.body->GetWorldCenter();
            float rn = b2Cross(r, hit.normal);
            float inertia = s.body->GetInertia();
            // k is the speed the body gains at the point per unit of impulse, its turning
            // included. Struck in line with its centre by a circle of mass 1, a body of mass 1
            // gives the circle a share of 0.5 and one of mass 3 a share of 0.75.
            float k = 1.0f / s.body->GetMass() +
                      (inertia > 0 && !s.body->IsFixedRotation() ? rn * rn / inertia : 0.0f);
            c.share = invMass / (invMass + k);
        }
        // It may close the gap this step, no more; one that hits hard bounces.
        float vn = b2Dot(v - bodyVelocity(s, hit.point), hit.normal);
        // A gap of 0.1 at dt 0.02 allows an approach at speed 5; touching or overlapping allows
        // none.
        c.target = -std::max(c.gap, 0.0f) / dt;
        float bounce = std::max(pRestitution, s.restitution);
        // Arriving at speed 4 with a restitution of 0.5, it must leave at 2.
        if (bounce > 0 && c.gap <= kTouchSlop && -vn > kBounceSpeed) c.target = -bounce * vn;
    }
    // The contacts together, as Box2D's solver takes them: each push accumulated, never a pull.
    for (int pass = 0; pass < kVelocityPasses && nContacts > 0; ++pass) {
        for (int k = 0; k < nContacts; ++k) {
            Contact& c = contacts[k];
            float vn = b2Dot(v - bodyVelocity(*c.shape, c.point), c.normal);
            // The sum is clamped, not the single change, so a later pass can take back part of an
            // earlier push: with 3 pushed, target 0 and vn 1, the total drops to 2.
            float total = std::max(c.pushed + (c.target - vn), 0.0f);
            float change = total - c.pushed;
            if (change == 0) continue;
            c.pushed = total;
            v += (change * c.share) * c.normal;
            // A share below 1 is set only when invMass is above zero, so the division holds. The
            // circle's part and the body's part together change their relative speed by change.
            if (c.share < 1)
                c.shape->body->ApplyLinearImpulse(-(change * c.share / invMass) * c.normal, c.point,
                                                  true);
        }
    }
    for (int k = 0; k < nContacts; ++k) {
        const Contact& c = contacts[k];
        float mu = std::sqrt(pFriction * c.shape->friction);
        if (mu <= 0 || c.pushed <= 0) continue;
        b2Vec2 t(-c.normal.y, c.normal.x);
        float vt = b2Dot(v - bodyVelocity(*c.shape, c.point), t);
        // Friction is bounded by the push that caused it: mu 0.5 with a push of 2 and a full share
        // removes at most 1 of sliding speed, and a slower slide stops altogether.
        float most = mu * c.pushed * c.share;
        v -= std::clamp(vt, -most, most) * t;
    }
    // Overlaps undone a part at a time, apart from the velocity so nothing is flung out.
    b2Vec2 correction(0, 0);
    b2Vec2 move = dt * v;
    for (int pass = 0; pass < kPositionPasses && nContacts > 0; ++pass) {
        for (int k = 0; k < nContacts; ++k) {
            const Contact& c = contacts[k];
            float end = c.gap + b2Dot(move + correction, c.normal);
            // A sliver of overlap is left in place, so a resting circle keeps its contact.
            if (end >= -b2_linearSlop) continue;
            // An overlap of 0.1 asks for 0.08; one of 0.5 asks for 0.4 and is cut to 0.2.
            correction += std::min(-end * kCorrectionShare, kMaxCorrection) * c.normal;
        }
    }
    move += correction;
    bool supported = false;
    for (int k = 0; k < nContacts; ++k) {
        const Contact& c = contacts[k];
        if (c.gap + b2Dot(move, c.normal) >= kTouchSlop) continue;
        // A normal with y above 0.5 leans less than 60 degrees from upright, so floors and slopes
        // hold a circle up and a wall, with y at 0, does not.
        if (c.normal.y > kSupportNormal) supported = true;
        if (nTouched < kMaxKept && !Holds(touched, nTouched, c.shape->owner))
            touched[nTouched++] = c.shape->owner;
    }
    // A surface 0.3 from the centre of a circle of radius 0.2 is entered by a move of 0.15 towards
    // it, as 0.3 - 0.2 - 0.15 is below zero.
    for (const auto& [s, hit] : sensors) {
        // In the trigger at the end of the step, along the nearest surface's normal.
        if (hit.distance - radius + b2Dot(move, hit.normal) < 0 && nInside < kMaxKept &&
            !Holds(inside, nInside, s->owner))
            inside[nInside++] = s->owner;
    }

    if (asleep) {
        // It sleeps on while what holds it up stays.
        if (!supported) {
            // The body is only woken here, not moved; it starts to fall in the next step.
            body.SetAwake(true);
            rec.slowTime = 0;
        }
    } else {
        b2Vec2 x1 = x0 + move;
        body.SetTransform(x1, body.GetAngle());
        body.SetLinearVelocity(v);
        if (supported && v.LengthSquared() < kSleepSpeed * kSleepSpeed)
            rec.slowTime += dt;
        else
            rec.slowTime = 0;
        // Sleep comes last because SetAwake(false) also zeroes the velocity, while setting a
        // nonzero velocity would wake the body again.
        if (rec.slowTime >= kTimeToSleep && body.IsSleepingAllowed()) body.SetAwake(false);
    }

    // What changed since the last step, as contacts beginning and triggers entered and left.
    FixtureOwner& self = *rec.self;
    for (int k = 0; k < nTouched; ++k)
        if (!Holds(rec.touched, rec.touching, touched[k])) world.ReportCollision(self, *touched[k]);
    for (int k = 0; k < nInside; ++k)
        if (!Holds(rec.triggers, rec.inside, inside[k]))
            world.ReportTrigger(self, *inside[k], true);
    for (int k = 0; k < rec.inside; ++k)
        if (!Holds(inside, nInside, rec.triggers[k]))
            world.ReportTrigger(self, *rec.triggers[k], false);
    // The record is overwritten only now, as the comparisons above need last step's lists. Both
    // sides are capped at kMaxKept, so the copies fit.
    std::copy(inside, inside + nInside, rec.triggers);
    rec.inside = nInside;
    std::copy(touched, touched + nTouched, rec.touched);
    rec.touching = nTouched;
}

}  // namespace sluice
