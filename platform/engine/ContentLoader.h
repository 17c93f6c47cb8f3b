#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Node.h"

namespace sluice {

// Reads the content format (scenes and level resources) into node trees:
//
//   { "nodes": [ { "name": "Truck", "id": "truck", "tag": "", "active": true,
//                  "position": [0, -4, 0], "rotation": [0, 0, 15], "scale": [1, 1, 1],
//                  "components": [ { "type": "TruckManager", "requiredWP": 80,
//                                    "levelIndexText": "@caption" } ],
//                  "children": [ ... ] } ] }
//
// Every key but "name" is optional. "rotation" is Euler degrees. A reference is "@" followed by
// the id of a node of the same file; for a component field the node's first component of the
// field's type is taken. Events are lists of {"target": "@id", "method": "Name"}.
// A malformed file gives one error line naming the file, the node, the field and the fault,
// and no nodes at all. So does a file beyond the limits every content file keeps (size, nesting,
// node count; `ContentLimits`) or a value beyond its field's declared bound (`Within`,
// `ListLength`, `Check`: see engine/Fields.h).
class ContentLoader {
  public:
    explicit ContentLoader(const ComponentRegistry& registry) : registry(registry) {}

    // Builds the roots of a file; empty (after an error line) when it is malformed or missing.
    std::vector<std::unique_ptr<Node>> LoadFile(const std::string& filePath) const;
    std::vector<std::unique_ptr<Node>> LoadText(const std::string& text,
                                                const std::string& fileName) const;

  private:
    const ComponentRegistry& registry;
};

// Copies a node tree with its components' declared fields; references inside the tree point
// into the copy. The copy belongs to no scene yet and none of its components is awake.
std::unique_ptr<Node> CloneTree(const Node& original, const ComponentRegistry& registry);

}  // namespace sluice
