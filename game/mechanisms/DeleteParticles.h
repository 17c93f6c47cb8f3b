#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Takes every liquid particle that touches its collider out of play.
class DeleteParticles : public Component {
  public:
    void OnCollisionEnter2D(Node& other) override;
};

}  // namespace sluice
