/*
 * Enters the AudioSource class in the given registry under its own name.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioSource.h"
#include "engine/Fields.h"

namespace sluice {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace sluice
