#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Camera;

// Keeps the game camera's visible width at sceneWidth on every screen, places the bottom marker
// by the screen's aspect, and can widen the view in a timed step. With designAspect set, a
// screen wider than the levels were made for keeps their height instead and shows more at the
// sides (where the walls stand), so the whole level width and the truck stay in view.
class MatchWidth : public Component {
  public:
    float sceneWidth = 10;   // world units
    float designAspect = 0;  // width / height the levels are made for; 0: fit the width always
    bool updateFOV = true;
    Camera* _camera = nullptr;
    Node* checkPoint01 = nullptr;
    bool isIpadRes = false;  // a tablet-like portrait aspect

    void increaseFOV();
    Routine increaseFOVCor();

    // The orthographic size the fit gives the current screen.
    float FitSize() const;

    void Start() override;
    void Update() override;
    static void Declare(Fields<MatchWidth>& f);
};

}  // namespace sluice
