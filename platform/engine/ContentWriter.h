#pragma once

#include <string>
#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/JsonFwd.h"

namespace sluice {

class ComponentRegistry;
class Node;

// Writes node trees back in the content format (see engine/ContentLoader.h), so that loading
// what it wrote gives the same nodes: a node's keys and a component's fields only where they
// differ from a new one, references as "@id". A reference to a node without an id can't be
// written; it becomes null and a fault.
class ContentWriter {
  public:
    explicit ContentWriter(const ComponentRegistry& registry) : registry(registry) {}
    // Every key and field, new or not: a tree's whole state, for comparing two of them.
    static ContentWriter EveryField(const ComponentRegistry& registry) {
        ContentWriter w(registry);
        w.everyField = true;
        return w;
    }

    // {"nodes": [...]}.
    Json Write(const std::vector<const Node*>& roots, std::vector<std::string>& faults) const;
    Json WriteNode(const Node& node, SaveContext& ctx) const;
    // As the content scripts write it: one space a level, a newline at the end.
    static std::string Text(const Json& doc);
    // Written beside and renamed, so a cut write never leaves half a file; false and an error
    // line when it can't be written or a fault was met.
    bool SaveFile(const std::vector<const Node*>& roots, const std::string& path) const;

  private:
    const ComponentRegistry& registry;
    bool everyField = false;
};

}  // namespace sluice
