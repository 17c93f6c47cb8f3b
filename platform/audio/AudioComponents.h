#pragma once

namespace sluice {

class ComponentRegistry;

// Registers the audio content types: "AudioSource".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace sluice
