/*
 * Turns sprite names into pixel images. Names starting with "dynamic:" are looked up in a table of
 * weak references that AddDynamic fills; other names go through Resolve, which tries its cache,
 * then the procedural sprites, then PNG files, and caches what it finds. Both tables live in one
 * Library shared by the whole process.
 */
#include "platform/render/TextureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/base/Log.h"
#include "platform/render/ProceduralSprites.h"
#include "platform/render/QualitySettings.h"

namespace sluice {

// Takes ownership of the surface and frees it even when the conversion fails, so the caller must
// not touch it afterwards.
std::shared_ptr<PixelImage> TakeSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto image = std::make_shared<PixelImage>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: 3 pixels take 12 bytes, but the pitch can be
    // larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->At(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

namespace {

constexpr const char* kDynamicPrefix = "dynamic:";
constexpr const char* kSpriteFolder = "Sprites";

struct Made {
    std::shared_ptr<const PixelImage> image;
    SpriteInfo info;
};

struct Library {
    std::map<std::pair<std::string, int>, Made> made;  // by name and mipmap limit
    std::map<std::string, std::weak_ptr<const PixelImage>> dynamic;
    std::vector<std::string> assetDirs;
    std::set<std::string> reportedMissing;
    long nextDynamic = 1;
};

Library& Lib() {
    static Library lib;
    return lib;
}

std::shared_ptr<const PixelImage> LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Sprite " + path + " couldn't be read: " + IMG_GetError());
        return nullptr;
    }
    return TakeSurface(loaded);
}

// The returned pointer stays good because nothing erases from the cache and map nodes don't move.
// A miss isn't cached, so a PNG that appears later is still found.
const Made* Resolve(const std::string& name) {
    Library& lib = Lib();
    int limit = QualitySettings::GetGlobalTextureMipmapLimit();
    auto key = std::make_pair(name, limit);
    if (auto it = lib.made.find(key); it != lib.made.end()) return &it->second;
    Made made;
    PixelImage image;
    if (ProceduralSprites::Make(name, limit, image, made.info)) {
        made.image = std::make_shared<const PixelImage>(std::move(image));
    } else {
        for (const auto& dir : lib.assetDirs) {
            auto path = std::filesystem::path(dir) / kSpriteFolder / (name + ".png");
            if (std::filesystem::exists(path)) {
                made.image = LoadPng(path.string());
                // The first folder that has the file decides, even when the PNG can't be read.
                break;
            }
        }
    }
    if (!made.image) return nullptr;
    return &lib.made.emplace(key, std::move(made)).first->second;
}

}  // namespace

std::shared_ptr<const PixelImage> TextureLibrary::Find(const std::string& name) {
    Library& lib = Lib();
    if (name.rfind(kDynamicPrefix, 0) == 0) {
        auto it = lib.dynamic.find(name);
        // Gives nullptr once the last outside owner has let the image go.
        return it == lib.dynamic.end() ? nullptr : it->second.lock();
    }
    if (const Made* made = Resolve(name)) return made->image;
    if (lib.reportedMissing.insert(name).second)
        Log::Error("Unknown sprite '" + name + "': nothing is drawn for it");
    return nullptr;
}

SpriteInfo TextureLibrary::Info(const std::string& name) {
    if (name.rfind(kDynamicPrefix, 0) == 0) return {};
    const Made* made = Resolve(name);
    return made ? made->info : SpriteInfo{};
}

bool TextureLibrary::Exists(const std::string& name) {
    if (name.rfind(kDynamicPrefix, 0) == 0) {
        auto it = Lib().dynamic.find(name);
        return it != Lib().dynamic.end() && !it->second.expired();
    }
    return Resolve(name) != nullptr;
}

std::string TextureLibrary::AddDynamic(std::shared_ptr<const PixelImage> image) {
    Library& lib = Lib();
    // Forget names whose images are gone, so the table stays as small as what is on screen.
    if (lib.nextDynamic % 64 == 0)
        std::erase_if(lib.dynamic, [](const auto& entry) { return entry.second.expired(); });
    // The counter only goes up ("dynamic:1", then "dynamic:2"), so an old name never leads to a
    // newer image.
    std::string name = kDynamicPrefix + std::to_string(lib.nextDynamic++);
    lib.dynamic[name] = image;
    return name;
}

void TextureLibrary::SetAssetDirs(std::vector<std::string> dirs) {
    // Sprites already cached stay as they are; new folders matter only for names not yet resolved
    // at the current mipmap limit.
    Lib().assetDirs = std::move(dirs);
}

}  // namespace sluice
