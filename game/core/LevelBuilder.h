#pragma once

#include <string>

#include "platform/engine/JsonFwd.h"

namespace sluice {

struct ExpandedContent;

// Builds the node tree a level file stands for: its gameplay as the file says, dressed in the
// look of its theme (core/LevelLook.h). The file must have passed LevelFile::Read.
class LevelBuilder {
  public:
    // `text` is the file's own text, for the places of the nodes built from it. "" or the fault
    // with its place, when the level would build more than a content file may hold.
    static std::string Build(const nlohmann::ordered_json& level, const std::string& text,
                             ExpandedContent& out);
};

}  // namespace sluice
