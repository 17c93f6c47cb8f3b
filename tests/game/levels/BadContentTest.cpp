/*
 * Feeds the game broken, oversized or empty content and checks that it is refused with an error
 * that says where and why, while the game runs on. LevelFolder writes the text to a temporary
 * folder that the game searches before its own assets, and LevelWith wraps a single component into
 * a level. A table drives one parameterised test for content refused at load; separate tests cover
 * an empty level, scene settings, spawners that are too many together and a scene nested too deep.
 * The log capture has to exist before the game starts, since loading is what writes the errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "GameTest.h"
#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

// A folder of assets put before the game's own, with one level written into it.
class LevelFolder {
  public:
    // The process id and a running number keep the folders apart, both between test processes and
    // between tests of one process.
    explicit LevelFolder(const std::string& levelText) {
        static int made = 0;
        dir = fs::temp_directory_path() /
              ("sluice-bad-" + std::to_string(getpid()) + "-" + std::to_string(made++));
        fs::create_directories(dir / "Levels");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game can read it. Binary mode writes the bytes as given.
        std::ofstream(dir / "Levels" / "Level (1).json", std::ios::binary) << levelText;
    }
    ~LevelFolder() {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Dir() const { return dir.string(); }

  private:
    fs::path dir;
};

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A level whose one child carries the given component (and node keys).
std::string LevelWith(const std::string& component, const std::string& nodeKeys = "") {
    // nodeKeys lands in front of "components", so it has to be empty or end with a comma, such as
    // "scale": [0, 1, 1], for the JSON to stay valid.
    return R"J({"nodes": [{"name": "Level", "children": [{"name": "Bad", )J" + nodeKeys +
           R"J("components": [)J" + component + "]}]}]}";
}

// One row of the table. text is a function so that the huge levels are built only when their own
// test runs, not when the table is set up. what also gives the test its name, and expectInError is
// a fragment the error has to contain.
struct BadLevel {
    const char* what;
    std::function<std::string()> text;
    const char* expectInError;
};

// A failing case names itself.
void PrintTo(const BadLevel& c, std::ostream* out) {
    *out << c.what;
}

class BadLevelContent : public ::testing::TestWithParam<BadLevel> {};

// Each of these once crashed the game, hung it, ate its memory or slipped through unnoticed: now
// the level is refused at load with one line saying where and why, and the game runs on.
TEST_P(BadLevelContent, IsRefusedWithOneLineAndTheGameRunsOn) {
    // Declared before the game, so it is destroyed after it and the files stay in place for as
    // long as the game runs.
    LevelFolder folder(GetParam().text());
    LogCapture log;
    GameStart start;
    start.assetDirs = {folder.Dir()};
    start.store = {{"gameStart", 1}};
    GameTest game(start);
    // The tap comes after the refusal, so the game has to take input without its level and still
    // be running at the end.
    game.sim.Advance(2);
    game.sim.Tap({270, 480});
    game.sim.Advance(1);

    std::string malformed;
    // The refusal logs a second error for the prefab, so the line is picked by its opening words;
    // if several match, the last one is checked.
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error && line.text.find("Malformed content") == 0)
            malformed = line.text;
    ASSERT_FALSE(malformed.empty());
    EXPECT_NE(malformed.find("Levels/Level (1).json"), std::string::npos) << malformed;
    EXPECT_NE(malformed.find(GetParam().expectInError), std::string::npos) << malformed;
    // Keeps the message from quoting the content back, which for the largest level would be
    // megabytes.
    EXPECT_LT(malformed.size(), 400u);
    EXPECT_TRUE(log.ContainsError("Failed to load prefab: Level (1)"));
    EXPECT_EQ(game.Summary()["result"], "running");
}

// Rows are chosen so that one rule alone can refuse them. 2147483647 is the largest 32-bit int, so
// it reads without overflow and only the range stops it. 1000 columns and 1000 rows are each
// within 1 to 10000, and only their product, 1000000 blocks, is over the limit. Numbers are
// expected as the error prints them: 1e30 comes back as 1e+30.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelContent,
    ::testing::Values(
        BadLevel{"sand of 2^31 columns",
                 [] { return LevelWith(R"J({"type": "SandTerrain", "columns": 2147483647})J"); },
                 "node 'Bad': SandTerrain, field 'columns': 2147483647, outside the limit of 1 "
                 "to 10000"},
        BadLevel{
            "sand of a million blocks",
            [] { return LevelWith(R"J({"type": "SandTerrain", "columns": 1000, "rows": 1000})J"); },
            "SandTerrain, field 'columns': 1000 columns by 1000 rows make 1000000 blocks, "
            "more than the limit of 10000"},
        BadLevel{"a spawner of 2^31 particles",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "count": 2147483647})J"); },
                 "LiquidSpawner, field 'count': 2147483647, outside the limit of 0 to 2000"},
        BadLevel{"a spawner of 100000 particles",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "count": 100000})J"); },
                 "field 'count': 100000, outside the limit of 0 to 2000"},
        BadLevel{"a spawner of -5 particles",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "count": -5})J"); },
                 "field 'count': -5, outside the limit of 0 to 2000"},
        BadLevel{"particles of radius -1",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "radius": -1})J"); },
                 "field 'radius': -1, outside the limit of 0.02 to 2"},
        BadLevel{"particles of radius 0",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "radius": 0})J"); },
                 "field 'radius': 0, outside the limit"},
        BadLevel{"particles of radius 10^-30",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "radius": 1e-30})J"); },
                 "field 'radius': 1e-30, outside the limit"},
        BadLevel{"particles of radius 1e30",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "radius": 1e30})J"); },
                 "field 'radius': 1e+30, outside the limit"},
        BadLevel{"an empty polygon",
                 [] { return LevelWith(R"J({"type": "PolygonCollider2D", "points": []})J"); },
                 "PolygonCollider2D, field 'points': 0 elements, outside the limit of 3 to 1000"},
        BadLevel{"a polygon of two points",
                 [] {
                     return LevelWith(
                         R"J({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})J");
                 },
                 "field 'points': 2 elements, outside the limit of 3 to 1000"},
        BadLevel{"a flat polygon",
                 [] {
                     // Three points pass the limit on their number, but they lie on one line: the
                     // cross product 1 * 2 - 1 * 2 is 0, so only the check of the area can refuse
                     // them.
                     return LevelWith(
                         R"J({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]})J");
                 },
                 "PolygonCollider2D, field 'points': the polygon encloses no area"},
        BadLevel{"an edge of one point",
                 [] { return LevelWith(R"J({"type": "EdgeCollider2D", "points": [[0, 0]]})J"); },
                 "EdgeCollider2D, field 'points': 1 elements, outside the limit of 2"},
        BadLevel{
            "a collider scaled to nothing",
            [] { return LevelWith(R"J({"type": "BoxCollider2D"})J", R"J("scale": [0, 1, 1], )J"); },
            "BoxCollider2D, field 'scale': the node is scaled to nothing"},
        BadLevel{
            "a spawner scaled to nothing",
            [] { return LevelWith(R"J({"type": "LiquidSpawner"})J", R"J("scale": [1, 0, 1], )J"); },
            "LiquidSpawner, field 'count': the node is scaled to nothing"},
        BadLevel{"a 3D box of no size",
                 [] { return LevelWith(R"J({"type": "BoxCollider3D", "size": [1, 0, 1]})J"); },
                 "BoxCollider3D, field 'size': 0, outside the limit of 0.001 to 10000"},
        BadLevel{"a convex hull of three points",
                 [] {
                     return LevelWith(R"J({"type": "ConvexCollider3D",
                                           "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]]})J");
                 },
                 "ConvexCollider3D, field 'points': 3 elements, outside the limit of 4 to 1000"},
        BadLevel{"a 3D body of no mass",
                 [] { return LevelWith(R"J({"type": "Rigidbody3D", "mass": 0})J"); },
                 "Rigidbody3D, field 'mass': 0, outside the limit of 0.001 to 1000000"},
        BadLevel{"a 3D collider scaled to nothing",
                 [] {
                     // Only z is 0 here: a 3D shape needs all three axes.
                     return LevelWith(R"J({"type": "SphereCollider3D"})J",
                                      R"J("scale": [1, 1, 0], )J");
                 },
                 "SphereCollider3D, field 'scale': the node is scaled to nothing"},
        BadLevel{"a bomb that waits for ever",
                 [] { return LevelWith(R"J({"type": "Bomb", "delay": 1e30})J"); },
                 "Bomb, field 'delay': 1e+30, outside the limit of 0 to 3600"},
        BadLevel{"a mirrored node",
                 [] {
                     // The expected text names the node and its field but no component, so the
                     // node's own scale is refused, whatever it carries.
                     return LevelWith(R"J({"type": "BoxCollider2D"})J",
                                      R"J("scale": [-1, 1, 1], )J");
                 },
                 "node 'Bad': field 'scale': -1, outside the limit of 0 to 10000"},
        BadLevel{"children nested 10000 deep",
                 [] {
                     // Each opening piece gets its closing "]}", with "{}" innermost, so the text
                     // is valid JSON and only its depth is wrong. A reader that calls itself for
                     // each level would use up the stack before it could report anything.
                     return R"J({"nodes": [)J" + Repeat(R"J({"name": "N", "children": [)J", 10000) +
                            "{}" + Repeat("]}", 10000) + "]}";
                 },
                 "nested deeper than the limit of 100"},
        BadLevel{"sand points at 1e14",
                 [] {
                     return LevelWith(R"J({"type": "SandTerrain", "polygons": [
                         {"points": [[0, 0], [1e14, 0], [0, 1]]}]})J");
                 },
                 "outside the limit of -10000 to 10000"},
        BadLevel{
            "polygon points of 1e38",
            [] {
                // 1e38 still fits in a float, whose largest value is about 3.4e38, but its square
                // doesn't, so lengths worked out from it would be infinite.
                return LevelWith(
                    R"J({"type": "PolygonCollider2D", "points": [[0, 0], [1e38, 0], [0, 1]]})J");
            },
            "outside the limit"},
        BadLevel{"a friction of -1e6",
                 [] { return LevelWith(R"J({"type": "BoxCollider2D", "friction": -1e6})J"); },
                 "friction"},
        BadLevel{"a density of -1e30",
                 [] { return LevelWith(R"J({"type": "BoxCollider2D", "density": -1e30})J"); },
                 "density"},
        BadLevel{"a bounciness of 1e30",
                 [] { return LevelWith(R"J({"type": "CircleCollider2D", "bounciness": 1e30})J"); },
                 "bounciness"},
        BadLevel{"a body's gravity scale of 3e38",
                 [] { return LevelWith(R"J({"type": "Rigidbody2D", "gravityScale": 3e38})J"); },
                 "gravityScale"},
        BadLevel{"liquid with a gravity scale of 3e38",
                 [] { return LevelWith(R"J({"type": "LiquidSpawner", "gravityScale": 3e38})J"); },
                 "gravityScale"},
        BadLevel{"a star that needs -100",
                 [] { return LevelWith(R"J({"type": "StarManager", "requiredAmount": -100})J"); },
                 "requiredAmount"},
        BadLevel{"a star that fills its own node",
                 [] {
                     // The node gets the id "bad" and the star's fill refers to "@bad", which
                     // leads back to the same node.
                     return LevelWith(R"J({"type": "StarManager", "fill": "@bad"})J",
                                      R"J("id": "bad", )J");
                 },
                 "the fill is the star's own node"},
        BadLevel{"a key twice in one object",
                 [] {
                     // The first count is within the limit and the second far outside it, so the
                     // error must be about the repeated key, whichever value a reader would keep.
                     return LevelWith(
                         R"J({"type": "LiquidSpawner", "count": 5, "count": 2147483647})J");
                 },
                 "the key \"count\" appears twice"},
        BadLevel{"a 6 MB level of valid nodes",
                 [] {
                     // Each pebble takes 42 bytes, so 120000 of them make 5040000, past the limit
                     // of 4194304. The nodes themselves are valid, and the "{}" at the end takes
                     // up the last comma.
                     return R"J({"nodes": [{"name": "Level", "children": [)J" +
                            Repeat(R"J({"name": "Pebble", "position": [1, 2, 0]},)J", 120000) +
                            "{}]}]}";
                 },
                 "bytes, more than the limit of 4194304"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) {
        // GoogleTest wants plain, unique test names, so only letters and digits are kept: "sand of
        // 2^31 columns" becomes sandof231columns. Two rows must not become equal that way: 10^-30
        // gives 1030, where 1e-30 would give 1e30, the same as the row for 1e30.
        std::string name;
        // isalnum is undefined for negative values, which a plain char can have, hence the cast.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Spawners each within their bound can still add up to more than a scene can move: the one that
// would pass the scene's bound makes no particles and says so; the rest of the level plays.
// A level with nothing in it can be neither won nor lost: it is refused as a missing one is.
TEST(BadLevelContentTest, AnEmptyLevelIsNotPlayed) {
    // The text is valid content, so the loader accepts it and the refusal has to come from the
    // check for an empty level. The raw string needs its J delimiter because "Level (1)" contains
    // the characters that would otherwise end it.
    LevelFolder folder(R"J({"nodes": [{"name": "Level (1)"}]})J");
    LogCapture log;
    GameStart start;
    start.assetDirs = {folder.Dir()};
    start.store = {{"gameStart", 1}};
    GameTest game(start);
    game.sim.Advance(1);
    EXPECT_TRUE(log.ContainsError("Level content Level (1) is empty, so it can't be played"));
    EXPECT_TRUE(log.ContainsError("Failed to load prefab: Level (1)"));
}

// Scene settings the level flow divides by or counts to are bounded like level content.
TEST(BadLevelContentTest, SceneSettingsOutsideTheirMeaningAreRefused) {
    struct Case {
        const char* component;
        const char* says;
    };
    // The loader is used without a running game, so the log holds nothing but its own lines and
    // their number can be checked.
    auto registry = MakeGameRegistry();
    ContentLoader loader(*registry);
    for (const Case& c :
         {Case{R"J({"type": "LevelManager", "levelsPerTheme": 0})J", "levelsPerTheme"},
          Case{R"J({"type": "Manager", "totalLevelCount": 2e9})J", "totalLevelCount"},
          Case{R"J({"type": "Manager", "totalLevelCount": -1})J", "totalLevelCount"}}) {
        // A new capture for each case, or the count of one line would include the errors of the
        // cases before.
        LogCapture log;
        auto roots = loader.LoadText(
            std::string(R"J({"nodes": [{"name": "Game", "components": [)J") + c.component + "]}]}",
            "Scene 1.json");
        EXPECT_TRUE(roots.empty()) << c.component;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << log.Lines()[0].text;
    }
}

// Three spawners of 1500 are each within the limit of 2000. The first two make 3000; the third
// would bring the scene to 4500, past 4000, and makes none at all, not the 1000 that would still
// fit. The error names Bad, so the spawners have to start in the order of the children.
TEST(BadLevelContentTest, SpawnersBeyondTheScenesBoundMakeNone) {
    std::string level = R"J({"nodes": [{"name": "Level", "children": [)J";
    for (const char* name : {"One", "Two", "Bad"}) {
        level +=
            std::string(R"J({"name": ")J") + name +
            R"J(", "components": [{"type": "LiquidSpawner", "count": 1500, "spawnSize": [20, 20]}]},)J";
    }
    level += "{}]}]}";
    LevelFolder folder(level);
    LogCapture log;
    GameStart start;
    start.assetDirs = {folder.Dir()};
    GameTest game(start);
    game.sim.Advance(1);
    int made = 0;
    game.GetScene().ForEachNode([&](Node& n) {
        for (auto* s : n.GetComponents<LiquidSpawner>())
            made += static_cast<int>(s->Particles().size());
    });
    EXPECT_EQ(made, 3000);
    EXPECT_TRUE(
        log.ContainsError("LiquidSpawner Bad: 1500 more particles would make the scene's "
                          "4500, more than the limit of 4000; it makes none"));
}

// A scene file nested past the bound is refused like a level: an empty scene, a running game.
TEST(BadLevelContentTest, ADeeplyNestedSceneIsRefused) {
    // The level text plays no part here; the folder is used for its place in the search order and
    // its clean-up, which removes the added Scenes folder too.
    LevelFolder folder("{}");
    fs::create_directories(folder.Dir() + "/Scenes");
    std::ofstream(folder.Dir() + "/Scenes/Scene 1.json")
        << R"J({"nodes": [)J" + Repeat(R"J({"name": "N", "children": [)J", 20000) + "{}" +
               Repeat("]}", 20000) + "]}";
    LogCapture log;
    GameStart start;
    start.assetDirs = {folder.Dir()};
    GameTest game(start);
    game.sim.Advance(1);
    // The path in the message shows that the scene was read from this folder and not from the
    // game's own assets.
    EXPECT_TRUE(log.ContainsError("Scene 1 is empty or malformed: " + folder.Dir() +
                                  "/Scenes/Scene 1.json"));
}

}  // namespace
}  // namespace sluice::test
