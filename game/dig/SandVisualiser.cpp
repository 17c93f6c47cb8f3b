/*
 * Hides its own node on the first frame; the terrain reference is declared but not read here.
 */
#include "dig/SandVisualiser.h"

#include "engine/Fields.h"
#include "terrain/SandTerrain.h"

namespace sluice {

void SandVisualiser::Declare(Fields<SandVisualiser>& f) {
    f.Field("targetTerrain", &SandVisualiser::targetTerrain);
}

void SandVisualiser::Start() {
    GetNode().SetActive(false);
}

}  // namespace sluice
