#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

class Collider3D;
class Node;
class Rigidbody2D;
class Rigidbody3D;

// Inside the physics library only: what the 3D world keeps for each body and collider.

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Tells the world's collision objects apart through their user index.
enum ObjectKind3D { kBodyObject = 1, kShapeObject = 2 };

struct Body3D {
    Rigidbody3D* component = nullptr;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider3D*> colliders;  // its solid shapes
    bool inWorld = false;
    bool dirty = true;  // shapes or mass to rebuild before the next step
    bool enabled = true;
    // What the world last wrote to the node, to tell the game's moves from its own.
    Vec3 writtenLocalPosition;
    Quat writtenLocalRotation;
    Node* writtenParent = nullptr;
    Rigidbody2D* standIn = nullptr;
    float planeZ = 0;
};

struct Shape3D {
    Collider3D* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a static collider's or trigger's own
    Body3D* body = nullptr;                     // the body it is a solid shape of
    bool inWorld = false;
};

}  // namespace sluice
