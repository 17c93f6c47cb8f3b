#pragma once

#include <cstdint>
#include <string>

namespace sluice {

class Scene;

// A fingerprint of a scene's physical state: every body's place and motion (liquid particles
// with their active and in-truck flags) and every sand terrain's outlines, in scene order. The
// same binary playing the same input gives the same value; it moves whenever physics, digging or
// the level changes. Addresses and clocks play no part in it.
class WorldHash {
  public:
    static uint64_t Of(Scene& scene);
    static std::string Hex(uint64_t hash);  // 16 lower-case hex digits
};

}  // namespace sluice
