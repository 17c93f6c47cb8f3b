#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// A trigger area where water is lost: each water particle that enters leaves play and is
// counted; when nearly all the water tracked at the last count is lost, the level fails.
class SpilledWaterRemover : public Component {
  public:
    int spilledWaterParticles = 0;

    void OnTriggerEnter2D(Node& other) override;
    static void Declare(Fields<SpilledWaterRemover>& f);
};

}  // namespace sluice
