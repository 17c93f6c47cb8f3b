#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// A bomb fed by water: once requiredWater particles have entered its trigger area it counts down
// `delay` seconds and explodes, freeing every 3D body within explosionRadius (their constraints
// cleared, their ForceAdd switched on). Liquid and 2D bodies are not touched. It explodes once.
// A faint ring shows that reach while it waits.
class Bomb : public Component {
  public:
    float explosionRadius = 5;  // world units
    float delay = 0;            // seconds from the countdown's start
    float collectedWater = 0;
    float requiredWater = 0;
    Node* explosionPrefab = nullptr;  // shown where the bomb was

    Routine ExplodeAfterDelay();

    void Start() override;

    void OnTriggerEnter2D(Node& other) override;
    static void Declare(Fields<Bomb>& f);
};

}  // namespace sluice
