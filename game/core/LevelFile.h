#pragma once

#include <string>
#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/JsonFwd.h"

namespace sluice {

// A level as its designer writes it (assets/Levels/README.md): the facts of the level one a
// line, then its sand, its items and its solution strokes one a line each.
class LevelFile {
  public:
    // Parses and checks a level file; "" or the fault with its place ("line 3, column 5: ...").
    static std::string Read(const std::string& text, nlohmann::ordered_json& level);
    // The text of a level: what Read takes gives back the same bytes.
    static std::string Text(const nlohmann::ordered_json& level);
    // Lets the content loader read level files: a file with a "level" key is built by
    // LevelBuilder.
    static void Register(ComponentRegistry& registry);
    // "line L, column C" of the value at `path` (object keys and array indices) in JSON text.
    static std::string PlaceOf(const std::string& text, const std::vector<std::string>& path);
};

}  // namespace sluice
