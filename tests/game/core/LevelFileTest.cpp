// Level files: read and written back byte for byte, built into content in their theme's look,
// and a malformed one refused with one line that says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "game/core/LevelFile.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/ContentWriter.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Node.h"

#ifndef SLUICE_ASSETS_DIR
// Used when the build does not name the folder. It is relative, so the tests must then run from
// the directory that holds "assets".
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    // Binary mode keeps line ends as they are on disk, which a byte-for-byte comparison needs. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> out;
    // regex_match needs the whole file name to fit, so "Level (7).json" counts and "Level
    // (7).json.bak" does not.
    const std::regex level(R"(Level \(\d+\)\.json)");
    for (auto& e : fs::directory_iterator(fs::path(SLUICE_ASSETS_DIR) / "Levels"))
        if (std::regex_match(e.path().filename().string(), level)) out.push_back(e.path().string());
    // A directory is listed in no fixed order; sorting makes each run go through the files alike.
    // The order is by text, so "Level (10).json" comes before "Level (2).json".
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LevelFileTest, EveryShippedLevelIsALevelFileThatWritesBackToTheSameBytes) {
    std::vector<std::string> levels = ShippedLevels();
    // Without the count, an empty folder would pass, since the loop below would have nothing to
    // check.
    ASSERT_EQ(levels.size(), 100u);
    for (const std::string& file : levels) {
        SCOPED_TRACE(file);
        std::string text = ReadText(file);
        // The ordered kind keeps keys as the file has them. Plain nlohmann::json sorts them by
        // name, and the text written back would differ.
        nlohmann::ordered_json level;
        EXPECT_EQ(LevelFile::Read(text, level), "");
        EXPECT_EQ(LevelFile::Text(level), text);
    }
}

// A level of one screen, its number and its items left to the case.
std::string Level(int number, const std::string& items) {
    return "{\n \"level\": " + std::to_string(number) +
           ",\n \"sand\": [\n  [[-5, -5.6], [5, -5.6], [5, 1.4], [-5, 1.4]]\n ],\n \"items\": [\n" +
           items + "\n ]\n}\n";
}

// The last item has no comma after it, because Level closes the list right behind it.
const char* const kItems =
    "  {\"rock\": [[-5, -1], [2.6, -1], [2.6, -1.6], [-5, -1.6]]},\n"
    "  {\"pool\": [0, 0.45], \"size\": [3, 2], \"count\": 40},\n"
    "  {\"star\": [1, -3]}";

class LevelLoad : public ::testing::Test {
  protected:
    // Must stay above the loader: members are built in the order they are declared, and the loader
    // is given a reference to this registry.
    std::unique_ptr<ComponentRegistry> registry = MakeGameRegistry();
    ContentLoader loader{*registry};

    // Loads the text and writes its single root out again as JSON, so that two levels can be
    // compared field by field. With no root or several it gives a null value, which the caller
    // must check for before looking inside.
    Json Built(const std::string& text) {
        auto roots = loader.LoadText(text, "Levels/Level (1).json");
        if (roots.size() != 1) return Json();
        std::vector<std::string> faults;
        return ContentWriter::EveryField(*registry).Write({roots[0].get()}, faults)["nodes"][0];
    }
};

// Looks at direct children only and gives the first match. The pointer leads into root, so it is
// good only while root lives unchanged.
const Json* Child(const Json& root, const std::string& name) {
    for (const Json& c : root["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

TEST_F(LevelLoad, TheSameLevelInAnotherThemeChangesItsLookAndNothingItsLiquidMeets) {
    // Only the number differs between the two texts. 5 falls in the meadow theme and 25 in the
    // snow theme, so any difference in the result comes from the theme.
    Json meadow = Built(Level(5, kItems));
    Json snow = Built(Level(25, kItems));
    ASSERT_TRUE(meadow.is_object() && snow.is_object());
    // The look: the ground's colour and the strip along the sand's top.
    ASSERT_TRUE(Child(meadow, "Ground") && Child(snow, "Ground"));
    EXPECT_NE((*Child(meadow, "Ground"))["components"], (*Child(snow, "Ground"))["components"]);
    EXPECT_TRUE(Child(meadow, "Grass 1"));
    EXPECT_TRUE(Child(snow, "Snow 1"));
    EXPECT_FALSE(Child(snow, "Grass 1"));
    // The gameplay: sand, walls, rock, pool and star as they were.
    for (const char* name : {"Sand", "Walls", "Rock 0", "Pool 1", "Star 1"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Child(meadow, name) && Child(snow, name));
        // Copies, because the sand's colours are erased below before the rest is compared.
        Json a = *Child(meadow, name), b = *Child(snow, name);
        if (std::string(name) == "Sand") {
            // Each theme digs through sand of its own colour; its shape is the level's.
            EXPECT_NE(a["components"][0]["color"], b["components"][0]["color"]);
            for (Json* sand : {&a, &b}) {
                (*sand)["components"][0].erase("color");
                (*sand)["components"][0].erase("sideColor");
            }
            EXPECT_EQ(a, b);
        } else if (std::string(name) == "Rock 0") {
            // Its colours are the look; its outline and collider are not.
            EXPECT_EQ(a["components"][0], b["components"][0]);
            // Only the first component and the position are compared, since the rock's other parts
            // may carry the theme's colours.
            EXPECT_EQ(a["position"], b["position"]);
        } else {
            EXPECT_EQ(a, b);
        }
    }
}

struct Malformed {
    const char* what;
    // The whole level file, not just the faulty piece.
    std::string text;
    const char* expect;  // the one error line says at least this
};

// GoogleTest finds this by its name and the parameter's namespace when it prints a case. It keeps
// a failure message to the short description instead of the raw contents of the struct.
void PrintTo(const Malformed& m, std::ostream* out) {
    *out << m.what;
}

class MalformedLevel : public LevelLoad, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedLevel, IsRefusedWithOneLineThatSaysWhere) {
    LogCapture log;
    // The path is only a label for the message; the level itself comes from the text.
    auto roots = loader.LoadText(GetParam().text, "Levels/Level (1).json");
    EXPECT_TRUE(roots.empty());
    // Exactly one line: a fault reported again further up would fail here. It has to be ASSERT, as
    // the next lines read the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
    EXPECT_NE(line.find("'Levels/Level (1).json'"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expect), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLevel,
    ::testing::Values(
        Malformed{"a comma missing", Level(1, "  {\"star\": [1, -3]}\n  {\"star\": [2, -3]}"),
                  "not valid JSON at line 8, column 3"},
        Malformed{"no sand", "{\n \"level\": 1,\n \"items\": []\n}\n",
                  "line 1, column 1: needs \"sand\""},
        Malformed{"a key nobody reads", Level(1, kItems).insert(2, " \"colour\": 3,\n"),
                  "line 2, column 12: 'colour': unknown key 'colour'"},
        Malformed{"an item of no kind", Level(1, "  {\"stone\": [1, -3]}"),
                  "line 7, column 3: 'items/0': an item is one of"},
        Malformed{"a point with a word in it", Level(1, "  {\"star\": [1, \"low\"]}"),
                  "line 7, column 16: 'items/0/star/1': expected a number"},
        Malformed{"a pool of minus three",
                  Level(1, "  {\"pool\": [0, 0], \"size\": [3, 2], \"count\": -3}"),
                  "line 7, column 45: 'items/0/count': -3, outside the limit of 0 to"},
        Malformed{"a pool bigger than the game allows",
                  Level(1,
                        "  {\"star\": [1, -3]},\n  {\"pool\": [0, 0], \"size\": [3, 2], \"count\": "
                        "999999}"),
                  "line 8, column 3: node 'Pool 1': LiquidSpawner, field 'count'"},
        Malformed{
            "a piece of an unknown type",
            Level(1,
                  "  {\"node\": {\"name\": \"Gadget\", \"components\": [{\"type\": \"Gizmo\"}]}}"),
            "line 7, column 3: node 'Gadget': unknown component type 'Gizmo'"},
        // What the look and the hint would build is bounded too, before it is built.
        Malformed{
            "a hint dotted across the world",
            "{\n \"level\": 1,\n \"sand\": [\n  [[-5, -5.6], [5, -5.6], [5, 1.4], [-5, 1.4]]\n"
            " ],\n \"items\": [],\n \"solution\": [\n  {\"at\": 1, \"path\": [[-5, -5], "
            "[5000, -5]]}\n ]\n}\n",
            "line 7, column 14: 'solution': its hint would take 11917 dots, more than the "
            "limit of 10000"},
        Malformed{"a sand top sprinkled a thousand times over",
                  "{\n \"level\": 91,\n \"sand\": [\n  [[-5, 0], [5000, 0], [5000, 1], [-5, 1]]\n"
                  " ],\n \"items\": []\n}\n",
                  "line 3, column 10: 'sand': its top would take more than 10000 nodes"},
        Malformed{
            "a sand outline of two points",
            "{\n \"level\": 1,\n \"sand\": [\n  [[-5, -5.6], [5, -5.6]]\n ],\n \"items\": []\n}\n",
            "line 4, column 3: 'sand/0': 2 entries, outside the limit of 3 to 1000"}),
    [](const ::testing::TestParamInfo<Malformed>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "no sand" becomes
        // "no_sand". Two descriptions must not end up the same. The cast is there because isalnum
        // is undefined for a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace sluice::test
