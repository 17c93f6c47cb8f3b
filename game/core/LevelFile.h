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
    // What a level file may hold; anything past these is refused at load, so whatever writes a
    // level (the editor) keeps within them.
    static constexpr double MaxCoordinate = 1e4;  // |x| and |y| of any point, world units
    static constexpr size_t MaxSand = 100;        // outlines and rectangles
    static constexpr size_t MaxItems = 2000;
    static constexpr size_t MaxPoints = 1000;  // of one outline or one stroke
    static constexpr size_t MaxStrokes = 100;
    static constexpr double MaxPressTime = 3600;  // seconds into a run
    static constexpr double MaxRequired = 1e6;
    static constexpr double MaxPoolCount = 1e9;
    static constexpr double MaxPoolRadius = 100;
    static constexpr int MaxLevelNumber = 10000;
    // What the game takes when a file leaves them out.
    static constexpr int DefaultRequired = 40;
    static constexpr float DefaultCamera = -3;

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
