#pragma once

namespace sluice {

// The global texture quality: how many top mip levels are dropped from every texture
// (0 full resolution, 1 half, 2 a quarter). Textures made after a change use the new limit.
class QualitySettings {
  public:
    static int GetGlobalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int limit);  // clamped to 0..3
    // The share of particles effects emit at this limit: all at full resolution, fewer below.
    static float ParticleDensity();
};

}  // namespace sluice
