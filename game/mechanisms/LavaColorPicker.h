#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class LiquidSpawner;
class LavaEvents;

// Sits on a lava spawner: keeps the lava its own colour, and hands the spawner's contacts to
// the scene's lava dispatcher (bind the spawner's onParticleCollision to OnLavaCollide).
class LavaColorPicker : public Component {
  public:
    Color color{1.0f, 0.32f, 0.08f, 1.0f};
    LiquidSpawner* Spawner = nullptr;
    LavaEvents* lavaEvents = nullptr;  // LavaEvents::instance, taken when first needed

    void OnLavaCollide(Node& p1, Node& p2);

    void Start() override;
    static void Declare(Fields<LavaColorPicker>& f);

  private:
    Routine KeepColor();
};

}  // namespace sluice
