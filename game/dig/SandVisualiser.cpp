/*
 * Reads its terrain link from the scene, then deactivates the node it sits on when it starts.
 */
#include "game/dig/SandVisualiser.h"

#include "platform/engine/Fields.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice {

void SandVisualiser::Declare(Fields<SandVisualiser>& f) {
    f.Field("targetTerrain", &SandVisualiser::targetTerrain);
}

void SandVisualiser::Start() {
    GetNode().SetActive(false);
}

}  // namespace sluice
