#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsEventSink.h"

namespace sluice {

class CircleCollider2D;
class LiquidSpawner;
class LiquidSystem;
class Rigidbody2D;

// One pooled liquid particle, a child of its spawner with a dynamic body and a circle collider.
// Its contacts are reported through the spawner's onParticleCollision event.
class LiquidParticle : public Component, public PhysicsEventSink {
  public:
    static void Declare(Fields<LiquidParticle>& f);

    bool isInsideTruck = false;  // set by the truck on the particle's first count

    // Off: hidden and out of play (its node is switched off).
    void SetActive(bool active);
    bool IsActive() const;
    // A colour of its own; until set, the particle shows its spawner's fill colour.
    void SetColor(Color c);
    Color GetColor() const;
    LiquidSpawner* GetSpawner() const { return spawner; }
    Rigidbody2D* GetRigidbody() const { return body; }
    float GetRadius() const { return radius; }

    bool WantsPhysicsEvents() const override;
    void OnCollisionEnter2D(Node& other) override;

  private:
    friend class LiquidSpawner;
    friend class LiquidSystem;
    LiquidSpawner* spawner = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* collider = nullptr;
    uint32_t serial = 0;  // the scene's number for it, for the solver's touch tracking
    float radius = 0;
    Color color;
    bool ownColor = false;
};

}  // namespace sluice
