#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class TweenAnimation;

// A glass container whose base sinks as water collects in it; once the base is below
// `threshold` it opens its doors, once, for good. A line across it marks that height, so the
// player sees how full it must get.
class GlassObstaclemanager : public Component {
  public:
    std::vector<TweenAnimation*> door;  // restarted when the doors open
    Node* glassBase = nullptr;          // moved in its local height
    float requiredWater = 0;            // particles that move the base all the way
    float collectedWater = 0;
    bool isDoorOpen = false;
    float initialPos = 0;  // the base's local height with no water
    float targetPos = 0;   // with requiredWater particles
    float threshold = 0;   // the doors open once the base's local height is below this

    Routine AnimateGlassBase();

    void Awake() override;

    void OnTriggerEnter2D(Node& other) override;
    static void Declare(Fields<GlassObstaclemanager>& f);
};

}  // namespace sluice
