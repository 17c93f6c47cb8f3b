/*
 * Binds a fixed name to each user-interface component class in the registry passed in; it keeps no
 * state of its own, so each registry that should know these types needs its own call.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"

namespace sluice {

void RegisterUiComponents(ComponentRegistry& registry) {
    // The string is what identifies the type, separately from the C++ name: a class can be renamed
    // here freely, while a changed string no longer matches content that uses the old one.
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
