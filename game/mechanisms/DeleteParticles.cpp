/*
 * Switches off a liquid particle on contact; a node without a LiquidParticle is left alone.
 */
#include "game/mechanisms/DeleteParticles.h"

#include "platform/engine/Fields.h"
#include "platform/liquid/LiquidParticle.h"

namespace sluice {

void DeleteParticles::OnCollisionEnter2D(Node& other) {
    if (auto* particle = other.GetComponent<LiquidParticle>()) particle->SetActive(false);
}

}  // namespace sluice
