// Writes the launcher's icon, drawn by the game's own sprite code, as a square PNG:
//   sluice-icon SIZE FILE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/ProceduralSprites.h"

// Draws the icon into a PixelImage, copies that into an SDL surface and saves it. Returns 0 once
// the PNG is written, 2 for bad arguments and 1 when a later step fails.
int main(int argc, char** argv) {
    // atoi gives 0 for text that isn't a number, so the check below catches that along with a
    // wrong argument count.
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "usage: sluice-icon SIZE FILE (SIZE in pixels, 1 to 4096)\n");
        return 2;
    }
    sluice::PixelImage icon;
    if (!sluice::ProceduralSprites::MakeSized("app_icon", size, icon)) {
        std::fprintf(stderr, "sluice-icon: no icon drawing\n");
        return 1;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "sluice-icon: %s\n", SDL_GetError());
        return 1;
    }
    // Copied row by row, since the surface's pitch may be larger than width * 4 bytes.
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, icon.At(0, y),
                    static_cast<size_t>(icon.width) * 4);
    int rc = IMG_SavePNG(surface, argv[2]);
    if (rc != 0) std::fprintf(stderr, "sluice-icon: can't write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(surface);
    return rc == 0 ? 0 : 1;
}
