#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class TweenAnimation;
class ParticleEffect;

// A collectible star: absorbs the water that enters it, fills step by step, and once full plays
// its completion animation, whose end credits one star to the run.
class StarManager : public Component {
  public:
    float requiredAmount = 5;  // currentAmount never grows past requiredAmount + 1
    float currentAmount = 0;
    Node* fill = nullptr;  // its vertical local scale shows the fill
    bool isCompleted = false;
    TweenAnimation* scaleAnim = nullptr;
    ParticleEffect* starRippleVFX = nullptr;

    Routine AnimateStar();
    void OnAnimationComplete();

    void Start() override;
    void OnTriggerEnter2D(Node& other) override;
    static void Declare(Fields<StarManager>& f);
};

}  // namespace sluice
