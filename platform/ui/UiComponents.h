#pragma once

namespace sluice {

class ComponentRegistry;

// Registers the user-interface content types: "Canvas", "RectTransform", "RectMask2D",
// "Image", "Text", "Button", "Slider", "Scrollbar", "ScrollRect", "InputField".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace sluice
