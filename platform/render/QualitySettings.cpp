/*
 * Keeps one process-wide mip limit and looks the particle share up by it; the setter's clamp is
 * what keeps that lookup inside the table.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace sluice {

namespace {
int mipmapLimit = 0;
constexpr int kMaxMipmapLimit = 3;
// Indexed by the limit itself: a limit of 2 gives 0.35.
constexpr float kParticleDensity[kMaxMipmapLimit + 1] = {1.0f, 0.6f, 0.35f, 0.25f};
}  // namespace

int QualitySettings::GetGlobalTextureMipmapLimit() {
    return mipmapLimit;
}

void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    mipmapLimit = std::clamp(limit, 0, kMaxMipmapLimit);
}

}  // namespace sluice

namespace sluice {

float QualitySettings::ParticleDensity() {
    return kParticleDensity[mipmapLimit];
}

}  // namespace sluice
