#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sluice {

// Every sound of the game, synthesised by name on first use: "click", "pop", "dig",
// "water_flowing", "sizzle", "splash", "star", "level_complete", "car_drive_off", "music",
// "wheel_turn", "theme_unlock".
class AudioClips {
  public:
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // Seconds, known without synthesising; 0 for an unknown name.
    static float Length(const std::string& name);
    // The samples (made once, then kept); nullptr for an unknown name.
    static std::shared_ptr<const AudioClip> Get(const std::string& name);
};

}  // namespace sluice
