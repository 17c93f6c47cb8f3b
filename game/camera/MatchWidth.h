#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Camera;

// Keeps the game camera's visible width at sceneWidth on every screen, places the bottom marker
// by the screen's aspect, and can widen the view in a timed step.
class MatchWidth : public Component {
  public:
    float sceneWidth = 10;  // world units
    bool updateFOV = true;
    Camera* _camera = nullptr;
    Node* checkPoint01 = nullptr;
    bool isIpadRes = false;  // a tablet-like portrait aspect

    void increaseFOV();
    Routine increaseFOVCor();

    void Start() override;
    void Update() override;
    static void Declare(Fields<MatchWidth>& f);
};

}  // namespace sluice
