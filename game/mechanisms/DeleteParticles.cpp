/*
 * Deactivates the liquid particle on any node that collides; nodes without one are ignored.
 */
#include "mechanisms/DeleteParticles.h"

#include "engine/Fields.h"
#include "liquid/LiquidParticle.h"

namespace sluice {

void DeleteParticles::OnCollisionEnter2D(Node& other) {
    if (auto* particle = other.GetComponent<LiquidParticle>()) particle->SetActive(false);
}

}  // namespace sluice
