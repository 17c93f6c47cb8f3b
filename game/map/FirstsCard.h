#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Text;

// The first level with a hazard or mechanism the player has not met names it and says what it
// does, on a card over the waiting level. The first press goes on as ever (it starts play) and
// puts the card away; each kind is shown once per player ("firstsSeen").
class FirstsCard : public Component {
  public:
    Node* card = nullptr;
    Text* titleText = nullptr;
    Text* wordsText = nullptr;

    // The kind the card shows, -1 when none.
    int ShownKind() const { return shown; }

    void Start() override;
    void Update() override;
    static void Declare(Fields<FirstsCard>& f);

  private:
    int shown = -1;
};

}  // namespace sluice
