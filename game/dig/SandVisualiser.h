#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class SandTerrain;

// A designer's outline of a terrain's extent; it has no part in play and switches its object
// off on its first frame.
class SandVisualiser : public Component {
  public:
    SandTerrain* targetTerrain = nullptr;

    void Start() override;
    static void Declare(Fields<SandVisualiser>& f);
};

}  // namespace sluice
