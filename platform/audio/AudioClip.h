#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sluice {

// A synthesised sound: 16-bit mono samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    float Length() const { return static_cast<float>(samples.size()) / sampleRate; }
};

}  // namespace sluice
