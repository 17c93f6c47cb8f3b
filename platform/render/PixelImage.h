#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace sluice {

// A picture in memory: rows top to bottom, four bytes a pixel in the order R, G, B, A (straight
// alpha). Procedural sprites, rendered text and loaded PNGs all arrive as one of these.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Copies any SDL surface into a PixelImage and frees the surface; nullptr if it can't convert.
std::shared_ptr<PixelImage> TakeSurface(SDL_Surface* surface);

// How a sprite is stretched: a nine-slice border keeps its corners at a fixed size.
struct SpriteInfo {
    float border = 0;       // texture pixels on every side that don't stretch; 0: not sliced
    float borderUnits = 0;  // size of that border on screen, in reference UI units
};

}  // namespace sluice
