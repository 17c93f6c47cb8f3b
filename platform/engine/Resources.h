#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace sluice {

class ComponentRegistry;

// Content resources by path ("Levels/Level (1)" → <asset dir>/Levels/Level (1).json), looked up
// in each asset folder in turn. A loaded template is kept for the life of the process.
class Resources {
  public:
    Resources(std::vector<std::string> assetDirs, const ComponentRegistry& registry);
    ~Resources();

    // The template tree of a one-root content file; nullptr (with an error line from the loader
    // when the file exists but is malformed) otherwise.
    const Node* Load(const std::string& path);
    // The full file path of a resource, or empty when no asset folder has it.
    std::string Locate(const std::string& path, const std::string& extension = ".json") const;
    // The same with the first of several extensions each folder has, before the next folder.
    std::string LocateAny(const std::string& path,
                          const std::vector<std::string>& extensions) const;
    const std::vector<std::string>& AssetDirs() const { return assetDirs; }

  private:
    std::vector<std::string> assetDirs;
    const ComponentRegistry& registry;
    std::map<std::string, std::unique_ptr<Node>> cache;
};

}  // namespace sluice
