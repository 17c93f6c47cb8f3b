/*
 * Passes a particle's switching to its node and its contacts to its spawner's event. Without a
 * spawner it reports no contacts and shows its stored colour.
 */
#include "platform/liquid/LiquidParticle.h"

#include <cmath>

#include "platform/base/Assert.h"
#include "platform/engine/Fields.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice {

void LiquidParticle::Declare(Fields<LiquidParticle>& f) {
    f.Field("isInsideTruck", &LiquidParticle::isInsideTruck);
}

void LiquidParticle::SetActive(bool active) {
    GetNode().SetActive(active);
}

bool LiquidParticle::IsActive() const {
    return GetNode().IsActiveInHierarchy();
}

void LiquidParticle::SetColor(Color c) {
    SLUICE_ASSERT(
        std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a),
        "a particle's colour is finite");
    color = c;
    ownColor = true;
}

Color LiquidParticle::GetColor() const {
    // The fill colour is read at each call, so a change at the spawner shows until SetColor gives
    // the particle its own.
    if (ownColor || !spawner) return color;
    return spawner->GetFillColor();
}

bool LiquidParticle::WantsPhysicsEvents() const {
    return spawner && !spawner->onParticleCollision.Empty();
}

void LiquidParticle::OnCollisionEnter2D(Node& other) {
    if (spawner) spawner->onParticleCollision.Invoke(GetNode(), other);
}

}  // namespace sluice
