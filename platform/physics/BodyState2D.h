#pragma once

#include <vector>

#include "platform/engine/Math.h"

class b2Body;
class b2Joint;

namespace sluice {

class Collider2D;
class Node;
class PhysicsWorld2D;
class Rigidbody2D;

// What a 2D world keeps for one Rigidbody2D from registration to removal. The world owns it and
// is the one that writes it; the component only reads it to answer the game's questions.
struct BodyState2D {
    PhysicsWorld2D* world = nullptr;
    Rigidbody2D* component = nullptr;
    b2Body* body = nullptr;  // null until built before the next step
    b2Joint* constraintJoint = nullptr;
    std::vector<Collider2D*> colliders;  // attached, whose fixtures live on this body
    bool pending = false;                // queued for building
    int listIndex = -1;                  // place in the world's list of bodies
    // What the world last wrote to the node, to tell the game's moves from its own.
    Vec3 writtenLocalPosition;
    Quat writtenLocalRotation;
    Node* writtenParent = nullptr;
    float writtenAngle = 0;  // the body's angle (radians) that the node's rotation shows
    float worldZ = 0;
    // A kinematic body driven towards its node this step, and the velocity it had before.
    bool driven = false;
    Vec2 heldVelocity;
    float heldAngularVelocity = 0;
    float sweepRadius = 0;  // its one circle's radius, or 0 when it is not a lone circle
    int sweepIndex = -1;
    // Moved by a kit rather than by Box2D (whose body stays disabled): in play while its
    // component is on and simulated, and its slot in the kit's records.
    bool kitLive = false;
    int kitSlot = -1;
};

}  // namespace sluice
