#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace sluice {

// Every picture the renderer can draw, by name: the procedural sprites, images made at run time
// (rendered text), and PNGs in an asset folder's "Sprites" folder ("Sprites/<name>.png").
class TextureLibrary {
  public:
    // The picture behind a name at the current texture quality; nullptr (and one error line per
    // name) when there is none.
    static std::shared_ptr<const PixelImage> Find(const std::string& name);
    static SpriteInfo Info(const std::string& name);
    static bool Exists(const std::string& name);
    // Registers an image made at run time; it can be found by the returned name for as long as
    // someone else holds it.
    static std::string AddDynamic(std::shared_ptr<const PixelImage> image);
    // Where PNG sprites are looked up, in order.
    static void SetAssetDirs(std::vector<std::string> dirs);
};

}  // namespace sluice
