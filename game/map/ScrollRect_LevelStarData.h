#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class ButtonClickHandler;
class Image;
class Text;

// The parts of one level-map entry.
struct LevelStarData {
    Image* levelBG = nullptr;  // its node also carries the entry's button
    Image* stars = nullptr;
    Text* levelIndexText = nullptr;
    ButtonClickHandler* buttonClickHandler = nullptr;

    static void Declare(StructFields<LevelStarData>& f);
};

// Holds a map entry's parts, for UIManager's list of entries.
class ScrollRect_LevelStarData : public Component {
  public:
    LevelStarData levelStarData;

    static void Declare(Fields<ScrollRect_LevelStarData>& f);
};

}  // namespace sluice
