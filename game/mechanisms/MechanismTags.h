#pragma once

namespace sluice {

// The tags the water-fed mechanisms react to.
constexpr const char* kLiveWaterTag = "Metaball_liquid";
constexpr const char* kSphereTag = "Sphere";  // a 3D ball that opens a door

}  // namespace sluice
