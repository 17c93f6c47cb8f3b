#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

class RectTransform;

// The level's title and its line on the waiting level: moved down, as one block, below any pool
// they would cover in the start view, and put away while the view moves (the look over a tall
// level), since then they'd pass over everything, and the truck at the bottom.
class HomeCaptions : public Component {
  public:
    std::vector<RectTransform*> words;   // top to bottom; kept together
    std::vector<Node*> hideWhileMoving;  // put away with the words, never moved (a card)
    float margin = 24;                   // layout units between a pool and the words

    void Start() override;
    void LateUpdate() override;
    static void Declare(Fields<HomeCaptions>& f);

  private:
    void Place();
    void Show(bool on);
    std::vector<Vec2> home;
    float placedAt = 0;  // the camera's height the words were placed for
    bool placed = false;
};

}  // namespace sluice
