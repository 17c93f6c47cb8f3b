#include "render/QualitySettings.h"

#include <algorithm>

namespace sluice {

namespace {
int mipmapLimit = 0;
constexpr int kMaxMipmapLimit = 3;
}  // namespace

int QualitySettings::GetGlobalTextureMipmapLimit() {
    return mipmapLimit;
}

void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    mipmapLimit = std::clamp(limit, 0, kMaxMipmapLimit);
}

}  // namespace sluice
