#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// A drain: water that touches it is swallowed with a splash from the scene's object pool. Each
// time a splash ends the water is counted again, and the level fails when almost none is left.
class WaterDrainer : public Component {
  public:
    Node* waterDropVFX = nullptr;  // the splash this drain shows now, if any

    Routine DeactivateWithDelay(NodeRef collision);
    Routine DeactivateVFX(Node* obj);
    // Called by name 2 s after a recount that found 4 particles or fewer.
    void ActivateGameRestartPanel();

    void OnCollisionEnter2D(Node& other) override;
    static void Declare(Fields<WaterDrainer>& f);
};

}  // namespace sluice
