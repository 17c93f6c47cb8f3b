/*
 * Registers sceneIndex and exposes LoadConfiguredScene to content under the name LoadScene,
 * because that version takes no argument; both end in the engine's LoadScene.
 */
#include "game/core/DummyScrpt.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace sluice {

void DummyScrpt::Declare(Fields<DummyScrpt>& f) {
    f.Field("sceneIndex", &DummyScrpt::sceneIndex, Within{0, 1})
        .Method("LoadScene", &DummyScrpt::LoadConfiguredScene);
}

void DummyScrpt::LoadScene(int index) {
    GetEngine().LoadScene(index);
}

}  // namespace sluice
