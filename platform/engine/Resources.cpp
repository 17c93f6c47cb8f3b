/*
 * Finds content files by name in a list of asset folders and keeps each loaded tree as a template.
 * Load tries the cache, then Locate, then the ContentLoader; only a success is cached, so a
 * missing or malformed file is tried again on the next call. The registry is held by reference and
 * must outlive this object.
 */
#include "platform/engine/Resources.h"

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

namespace sluice {

Resources::Resources(std::vector<std::string> dirs, const ComponentRegistry& registry)
    : assetDirs(std::move(dirs)), registry(registry) {}

Resources::~Resources() = default;

std::string Resources::Locate(const std::string& path, const std::string& extension) const {
    return LocateAny(path, {extension});
}

std::string Resources::LocateAny(const std::string& path,
                                 const std::vector<std::string>& extensions) const {
    // Resource paths are names inside the asset folders, never a way out of them.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return {};
    // Folder order outranks extension order: asked for .png then .jpg, a .jpg in the first folder
    // wins over a .png in the second.
    for (const std::string& dir : assetDirs) {
        for (const std::string& extension : extensions) {
            std::filesystem::path candidate = std::filesystem::path(dir) / (path + extension);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

const Node* Resources::Load(const std::string& path) {
    auto cached = cache.find(path);
    if (cached != cache.end()) return cached->second.get();
    std::string file = Locate(path);
    if (file.empty()) return nullptr;
    ContentLoader loader(registry);
    auto roots = loader.LoadFile(file);
    if (roots.empty()) return nullptr;
    if (roots.size() != 1) {
        Log::Error("Malformed content file '" + file + "': a resource has exactly one root node");
        return nullptr;
    }
    // A template never plays: its components stay asleep until it is instantiated.
    const Node* raw = roots.front().get();
    // Moving the owning pointer leaves the node where it is, so raw stays valid.
    cache[path] = std::move(roots.front());
    return raw;
}

}  // namespace sluice
