#pragma once

#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace sluice {

// The game's own pictures, drawn in code by name: shapes ("circle", "rounded_rect", "panel"),
// stars, the tutorial hand, truck parts, sand, icons. White pictures are meant to be tinted.
class ProceduralSprites {
  public:
    // Every name Make knows, in a stable order.
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // Draws a sprite at full resolution divided by 2^mipLimit (the texture quality); false for
    // an unknown name.
    static bool Make(const std::string& name, int mipLimit, PixelImage& out, SpriteInfo& info);
    // Draws a sprite `width` pixels wide, whatever its texture size (the launcher's icons).
    static bool MakeSized(const std::string& name, int width, PixelImage& out);
    // Make at full resolution without skipping the parts a shape cannot reach: what Make must
    // equal pixel for pixel.
    static bool MakeEveryPixel(const std::string& name, PixelImage& out);

  private:
    static bool Paint(const std::string& name, int mipLimit, PixelImage& out, SpriteInfo& info,
                      bool everyPixel);
};

}  // namespace sluice
