#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class ParticleEffect;

// The scene's one dispatcher for what lava and hot spikes do to the liquid they touch: water
// and lava destroy each other with a puff of steam, a hot spike boils water away.
class LavaEvents : public Component {
  public:
    static LavaEvents* instance;

    // The first is set in the scene; the array's length is how many puffs can show at once
    // (the rest are copies of the first, made on the first frame).
    std::vector<ParticleEffect*> steamP;

    // p1 reported the contact (a particle of the reporting spawner, or a hot spike), p2 is what
    // it touched.
    void OnCollideLava(Node& p1, Node& p2);

    ~LavaEvents() override;
    void Awake() override;
    void Start() override;
    static void Declare(Fields<LavaEvents>& f);

  private:
    void LavaReaction(Node& p1, Node& p2);
};

}  // namespace sluice
