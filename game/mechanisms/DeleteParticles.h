#pragma once

#include "engine/Component.h"
#include "engine/FieldsFwd.h"

namespace sluice {

// Takes every liquid particle that touches its collider out of play.
class DeleteParticles : public Component {
  public:
    void OnCollisionEnter2D(Node& other) override;
};

}  // namespace sluice
