#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Loads a scene by number, for the controls of a scene (a button's click names LoadScene and the
// number stands in sceneIndex, since content events carry no arguments).
class DummyScrpt : public Component {
  public:
    int sceneIndex = 1;

    void LoadScene(int index);
    void LoadConfiguredScene() { LoadScene(sceneIndex); }

    static void Declare(Fields<DummyScrpt>& f);
};

}  // namespace sluice
