#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Image;
class Text;

// The parts of one theme band of the level map.
struct ThemeData {
    // "stars / requirement"; its parent is the badge, which carries a restartable animation.
    Text* requiredStarsTextField = nullptr;
    Image* themeField = nullptr;  // the band's artwork

    static void Declare(StructFields<ThemeData>& f);
};

// Holds a theme band's parts, for UIManager's list of bands.
class ScrollRect_ThemeData : public Component {
  public:
    ThemeData themeData;

    static void Declare(Fields<ScrollRect_ThemeData>& f);
};

}  // namespace sluice
