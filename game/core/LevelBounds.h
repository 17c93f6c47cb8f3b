#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Switches off liquid that has fallen out of the level: below the lowest view the camera can
// reach (the bottom marker's view) nothing can bring a particle back or show it again, and a
// particle left falling there costs physics for the rest of the level.
class LevelBounds : public Component {
  public:
    Node* bottomMarker = nullptr;  // the camera's bottom limit
    float margin = 1;              // world units below the lowest view

    // World height under which a particle is out of the level; none without a marker or camera.
    bool GetFloor(float& floor) const;

    void Start() override;
    void Update() override;
    static void Declare(Fields<LevelBounds>& f);

  private:
    std::vector<NodeRef> spawners;  // a spawner's node may go with its level content
};

}  // namespace sluice
