#pragma once

#include <string>

namespace sluice {

// How a theme dresses its levels: the ground and road under the truck, the strip along the
// sand's untouched top, the sky above it and the rock. Pictures only, never anything the
// liquid touches, so a theme's look changes here for all its levels and no result moves.
struct LevelLook {
    // Colours as content writes them: "#rrggbb", or "[r, g, b, a]" with alpha.
    std::string ground;
    std::string road;
    std::string rock;
    std::string rockEdge;
    std::string rockLight;
    // The sand's front face and its top faces: each theme digs through its own ground.
    std::string sand = "#cc9e61";
    std::string sandSide = "#edcc8f";

    // The strip along each flat piece of the sand's top.
    std::string kerbName;
    std::string kerbEdgeName;
    std::string kerb;
    std::string kerbEdge;
    double kerbHeight = 0.34;
    enum class Trim { None, Vines, Embers, Rivets, Sprinkles } trim = Trim::None;

    bool clouds = true;
    std::string cloud;
    enum class Sky { None, Sun, Moon, Stalactites } sky = Sky::None;

    // Theme i's look: levels i*10+1 to i*10+10; past the last theme, the last one's.
    static const LevelLook& ForTheme(int theme);
};

}  // namespace sluice
