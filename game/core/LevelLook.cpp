/*
 * Builds the table of theme looks and hands one out by theme number. Meadow fills in a complete
 * look, MakeLooks copies it for the other themes and overwrites what differs, and ForTheme keeps
 * the finished list for the life of the program. A theme is known only by its position in that
 * list, so the order of the push_back calls is part of the data.
 */
#include "game/core/LevelLook.h"

#include <algorithm>
#include <vector>

namespace sluice {

namespace {

// The base look as well as theme 0. A colour changed here also changes in the looks that don't set
// it themselves; the rock colours, for one, are set nowhere else. Sand colours, kerb height, trim
// and sky are left at the struct's defaults.
LevelLook Meadow() {
    LevelLook l;
    l.ground = "#7a9a5a";
    l.road = "#6b6470";
    l.rock = "#8d8a96";
    l.rockEdge = "#5d5a68";
    l.rockLight = "#b9b6c4";
    l.kerbName = "Grass";
    l.kerbEdgeName = "Blades";
    l.kerb = "#6dbb4f";
    l.kerbEdge = "#4f9a3a";
    l.cloud = "[1, 1, 1, 0.9]";
    return l;
}

// Position is the theme number: meadow is 0, desert 1, candy 9. A look inserted in the middle
// would shift the later themes onto other levels.
std::vector<LevelLook> MakeLooks() {
    std::vector<LevelLook> looks;
    looks.push_back(Meadow());

    LevelLook desert = Meadow();
    desert.ground = "#c8a26a";
    desert.road = "#8a7a6a";
    desert.kerb = "#a9a04e";
    desert.kerbEdge = "#857a35";
    // Only the flag goes off: the cloud colour copied from the meadow stays in the look, unused by
    // this setting.
    desert.clouds = false;
    desert.sky = LevelLook::Sky::Sun;
    desert.sand = "#e0b46e";
    desert.sandSide = "#f6dcaa";
    looks.push_back(desert);

    LevelLook snow = Meadow();
    snow.ground = "#e4eef8";
    snow.road = "#8a93a6";
    snow.kerbName = "Snow";
    snow.kerbEdgeName = "Drift";
    snow.kerb = "#f7fbff";
    snow.kerbEdge = "#c6d9ef";
    snow.kerbHeight = 0.4;
    snow.sand = "#b39478";
    snow.sandSide = "#e2d6c8";
    looks.push_back(snow);

    // Under ground nothing grows: a crust of grey stone lines the sand's top.
    LevelLook cave = Meadow();
    // Ground and road aren't set here, so the cave keeps the meadow's.
    cave.kerbName = "Crust";
    cave.kerbEdgeName = "Pebbles";
    cave.kerb = "#7a7484";
    cave.kerbEdge = "#55505f";
    cave.clouds = false;
    cave.sky = LevelLook::Sky::Stalactites;
    cave.sand = "#946e52";
    cave.sandSide = "#b8977c";
    looks.push_back(cave);

    LevelLook jungle = Meadow();
    jungle.ground = "#4d7a3a";
    jungle.road = "#5e4a3a";
    jungle.kerbName = "Leaves";
    jungle.kerbEdgeName = "Undergrowth";
    jungle.kerb = "#2f8a3c";
    jungle.kerbEdge = "#1f5e2a";
    jungle.kerbHeight = 0.42;
    jungle.trim = LevelLook::Trim::Vines;
    jungle.sand = "#a0703f";
    jungle.sandSide = "#c99e6c";
    looks.push_back(jungle);

    LevelLook volcano = Meadow();
    volcano.ground = "#5a4444";
    volcano.road = "#3a2d2d";
    volcano.kerbName = "Ash";
    volcano.kerbEdgeName = "Cinders";
    volcano.kerb = "#4a3d3d";
    volcano.kerbEdge = "#2e2424";
    volcano.trim = LevelLook::Trim::Embers;
    volcano.cloud = "[0.45, 0.4, 0.4, 0.5]";  // smoke
    volcano.sand = "#8c5e4c";
    volcano.sandSide = "#b08574";
    looks.push_back(volcano);

    LevelLook beach = Meadow();
    beach.ground = "#e8cf96";
    beach.road = "#a0785a";
    beach.kerbName = "Dune grass";
    // The edge name is left out on purpose of the copy: it stays "Blades", as on the meadow.
    beach.kerb = "#c9c46a";
    beach.kerbEdge = "#9c9a4a";
    beach.kerbHeight = 0.26;
    beach.sand = "#ecd197";
    beach.sandSide = "#faecc9";
    looks.push_back(beach);

    LevelLook night = Meadow();
    night.ground = "#33483e";
    night.road = "#4a4656";
    night.kerb = "#3f6b58";
    night.kerbEdge = "#2c4f41";
    night.clouds = false;
    night.sky = LevelLook::Sky::Moon;
    night.sand = "#a07c5a";
    night.sandSide = "#c4a482";
    looks.push_back(night);

    LevelLook factory = Meadow();
    factory.ground = "#555c66";
    factory.road = "#353a41";
    factory.kerbName = "Deck";
    factory.kerbEdgeName = "Seam";
    factory.kerb = "#3f454e";
    factory.kerbEdge = "#272b31";
    factory.trim = LevelLook::Trim::Rivets;
    factory.cloud = "[0.55, 0.58, 0.62, 0.55]";  // smoke
    factory.sand = "#a88a66";
    factory.sandSide = "#cdb595";
    looks.push_back(factory);

    LevelLook candy = Meadow();
    candy.ground = "#c9729f";
    candy.road = "#8f4a73";
    candy.kerbName = "Frosting";
    candy.kerbEdgeName = "Drip";
    candy.kerb = "#f7a8cf";
    candy.kerbEdge = "#e06aa3";
    candy.trim = LevelLook::Trim::Sprinkles;
    candy.cloud = "[1.0, 0.86, 0.93, 0.95]";
    candy.sand = "#d99a6c";
    candy.sandSide = "#f2c8a0";
    looks.push_back(candy);
    return looks;
}

}  // namespace

const LevelLook& LevelLook::ForTheme(int theme) {
    // Built on the first call and constant from then on, so the references handed out stay valid
    // until the program ends.
    static const std::vector<LevelLook> looks = MakeLooks();
    // With ten looks the index is held to 0 to 9: theme 12 gives candy, theme -1 the meadow. The
    // clamp needs at least one look, as an empty list would make its upper bound -1.
    return looks[std::clamp(theme, 0, static_cast<int>(looks.size()) - 1)];
}

}  // namespace sluice
