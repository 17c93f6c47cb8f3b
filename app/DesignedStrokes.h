#pragma once

#include <string>

namespace sluice {

// A level file's designed solution ("solution": strokes in world units, each pressed at a time)
// as the world-unit input script that --strokes plays, written as the level tool writes it: the
// finger drags 7 units a second and reports its place every 1/30 s.
class DesignedStrokes {
  public:
    // False when the file can't be read or holds no solution; error says which.
    static bool Script(const std::string& levelFile, int levelNumber, std::string& script,
                       std::string& error);
};

}  // namespace sluice
