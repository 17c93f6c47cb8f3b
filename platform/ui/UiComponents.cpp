/*
 * Binds each user-interface component class to the name it is registered under, which here equals
 * the class name.
 */
#include "ui/UiComponents.h"

#include "engine/Fields.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Scrollbar.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/WorldAnchor.h"

namespace sluice {

// A new component needs a Register line here and its header included above. The names are plain
// strings, so renaming a class doesn't change the name it is registered under.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<Scrollbar>("Scrollbar");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<InputField>("InputField");
    registry.Register<WorldAnchor>("WorldAnchor");
}

}  // namespace sluice
