/*
 * Checks the shipped levels both by playing them and by reading their files. The playing tests
 * start the game executable with a fresh data directory, take the last JSON summary out of the
 * text it printed, and compare that with the rating and hash stored in the level's own file.
 * DesignedLevels supplies those expected values and also the list of test cases, so a newly added
 * numbered level file brings its own test. The last test starts no game: it holds levels,
 * solutions and the game scene against each other, using the loader and writer to see what a level
 * file turns into.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/ContentWriter.h"
#include "platform/engine/Script.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif
#ifndef SLUICE_EXECUTABLE
#define SLUICE_EXECUTABLE "sluice"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = SLUICE_ASSETS_DIR;

// The number is the one-based one in the file name: 7 with ".json" gives "Levels/Level (7).json"
// under the assets folder.
fs::path LevelFile(int number, const std::string& extension) {
    return kAssets / "Levels" / ("Level (" + std::to_string(number) + ")" + extension);
}

// Never throws on a bad file: one that cannot be opened gives null, and malformed text gives a
// discarded value because parse exceptions are switched off. Callers tell both from good content
// with is_object().
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return in ? Json::parse(in, nullptr, false) : Json();
}

// What each shipped level's solution is designed to earn, as its level file says.
struct Designed {
    int level = 0;
    // Stays 0 when the file has no rating, which the last test rejects by asking for at least 1.
    int rating = 0;
    std::string worldHash;  // of everything physical when the solution has played out
};

// Numbers without a readable level file are skipped rather than reported, so the list can have
// gaps. It is in ascending order, which the last test relies on when it takes back() as the
// highest level.
std::vector<Designed> DesignedLevels() {
    std::vector<Designed> out;
    for (int n = 1; n <= 100; ++n) {
        Json l = ReadJson(LevelFile(n, ".json"));
        if (l.is_object()) out.push_back({n, l.value("rating", 0), l.value("hash", "")});
    }
    return out;
}

// Returns a reference, so the fallback for a missing or non-array "children" is a static empty
// array that outlives the call. Callers can loop over the result without checking it.
const Json& Children(const Json& node) {
    static const Json kNone = Json::array();
    auto it = node.find("children");
    return it != node.end() && it->is_array() ? *it : kNone;
}

const Json& Components(const Json& node) {
    static const Json kNone = Json::array();
    auto it = node.find("components");
    return it != node.end() && it->is_array() ? *it : kNone;
}

// The first component of a type anywhere in a content tree.
const Json* FindComponent(const Json& nodes, const std::string& type) {
    // Searches depth first, a node's own components before its children's. The pointer returned
    // points into the tree passed in, so that tree must outlive it.
    for (const Json& n : nodes) {
        for (const Json& c : Components(n))
            if (c.value("type", "") == type) return &c;
        if (const Json* found = FindComponent(Children(n), type)) return found;
    }
    return nullptr;
}

int CountComponents(const Json& nodes, const std::string& type) {
    int count = 0;
    for (const Json& n : nodes) {
        // The comparison adds 1 or 0. Components further down are added by the recursion below.
        for (const Json& c : Components(n)) count += c.value("type", "") == type;
        count += CountComponents(Children(n), type);
    }
    return count;
}

// Runs the game as a player's machine would and returns what it printed.
std::string RunGame(const std::string& arguments) {
    // The executable's path is quoted so that it may hold spaces, and stderr is folded into stdout
    // so that a failing test can show everything the game said.
    std::string command = std::string("\"") + SLUICE_EXECUTABLE + "\" " + arguments + " 2>&1";
    // The pipe is closed by pclose on every return. A unique_ptr skips its deleter when popen gave
    // null, and the caller then gets an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    // fread returns 0 at the end of the output, which ends the loop. The count is passed to append
    // because the buffer is not null-terminated.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

Json SummaryLine(const std::string& output) {
    // Looks for the last summary, so log lines and earlier summaries before it do not matter.
    size_t at = output.rfind("{\"scene\"");
    if (at == std::string::npos) return Json();
    // If no newline follows, find gives npos and the length becomes huge, which substr cuts down
    // to the rest of the text.
    return Json::parse(output.substr(at, output.find('\n', at) - at), nullptr, false);
}

void PrintTo(const Designed& d, std::ostream* out) {
    *out << "level " << d.level << ", designed rating " << d.rating;
}

class ShippedLevelTest : public ::testing::TestWithParam<Designed> {};

TEST_P(ShippedLevelTest, ItsSolutionWinsAtTheDesignedRating) {
    const Designed& d = GetParam();
    // Level and process id make the directory unique, so tests running in parallel processes do
    // not share saved progress. It is removed before the run, in case an earlier process left one
    // of the same name, and again before the first assertion can end the test.
    fs::path data = fs::temp_directory_path() /
                    ("sluice-level-" + std::to_string(d.level) + "-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::string output = RunGame("--headless --level " + std::to_string(d.level) +
                                 " --autoplay --data-dir \"" + data.string() + "\"");
    fs::remove_all(data);
    Json summary = SummaryLine(output);
    ASSERT_TRUE(summary.is_object()) << output;
    EXPECT_EQ(summary.value("result", ""), "won") << output;
    // The default of -1 makes a missing field fail, since a designed rating of 0 would otherwise
    // match it.
    EXPECT_EQ(summary.value("rating", -1), d.rating) << output;
    EXPECT_EQ(summary.value("panel", ""), "completed") << output;
    // The game counts levels from 0 in its summary: Level (7) reports 6.
    EXPECT_EQ(summary.value("level", -1), d.level - 1) << output;
#ifdef SLUICE_WORLD_HASHES_PINNED
    // The same binary plays the same solution to the same end, particle for particle.
    EXPECT_EQ(summary.value("world_hash", ""), d.worldHash)
        << "the end of the solution moved; if physics, the camera, digging or the level changed "
           "on purpose, re-pin: python3 tools/content/make_levels.py --pin build/sluice --only "
        << d.level;
#endif
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(DesignedLevels()),
                         [](const ::testing::TestParamInfo<Designed>& info) {
                             // Test names must be unique and hold no spaces or brackets, so the
                             // number is used and not the file name.
                             return "Level" + std::to_string(info.param.level);
                         });

struct OtherScreen {
    int level = 0;
    std::string window;
};

void PrintTo(const OtherScreen& s, std::ostream* out) {
    *out << "level " << s.level << " at " << s.window;
}

class ShippedLevelOnOtherScreenTest : public ::testing::TestWithParam<OtherScreen> {};

// The designed strokes are world units and the finger's point is taken to a grid far finer than
// a pixel, so a screen of another size digs the same sand: 720x1280 used to end level 50
// elsewhere.
TEST_P(ShippedLevelOnOtherScreenTest, EndsWhereTheDesignedScreenDoes) {
    const OtherScreen& s = GetParam();
    std::string designed;
    for (const Designed& d : DesignedLevels())
        if (d.level == s.level) designed = d.worldHash;
    // Also fails when the level has a file but no hash in it.
    ASSERT_FALSE(designed.empty()) << "level " << s.level << " is not shipped";
    fs::path data = fs::temp_directory_path() /
                    ("sluice-screen-" + std::to_string(s.level) + "-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::string output =
        RunGame("--headless --level " + std::to_string(s.level) + " --autoplay --window " +
                s.window + " --data-dir \"" + data.string() + "\"");
    fs::remove_all(data);
    Json summary = SummaryLine(output);
    ASSERT_TRUE(summary.is_object()) << output;
    EXPECT_EQ(summary.value("result", ""), "won") << output;
#ifdef SLUICE_WORLD_HASHES_PINNED
    EXPECT_EQ(summary.value("world_hash", ""), designed);
#endif
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelOnOtherScreenTest,
                         ::testing::Values(OtherScreen{50, "720x1280"}, OtherScreen{7, "600x1067"},
                                           OtherScreen{100, "360x640"}),
                         [](const ::testing::TestParamInfo<OtherScreen>& info) {
                             // The window is not part of the name, so a second size for a level
                             // already listed would give a duplicate test name.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(ShippedLevelsTest, EveryShippedLevelIsDesignedSolvedAndConfiguredInTheGameScene) {
    auto registry = MakeGameRegistry();
    ContentLoader loader(*registry);
    std::vector<Designed> designed = DesignedLevels();
    ASSERT_FALSE(designed.empty());
    int shipped = designed.back().level;
    // With ascending numbers, size and highest level agree only when there is no gap: files 1, 2
    // and 4 give a size of 3 against 4.
    EXPECT_EQ(designed.size(), static_cast<size_t>(shipped)) << "a level is missing";

    Json scene = ReadJson(kAssets / "Scenes" / "Scene 1.json");
    ASSERT_TRUE(scene.is_object());
    const Json* truck = FindComponent(scene["nodes"], "TruckManager");
    const Json* camera = FindComponent(scene["nodes"], "CameraFollow");
    ASSERT_TRUE(truck && camera);
    // Both arrays in the scene need an entry for each level, so adding a level means lengthening
    // them too.
    EXPECT_GE(truck->value("requiredWPCount", Json::array()).size(), static_cast<size_t>(shipped));
    EXPECT_GE(camera->value("cameraInitYPos", Json::array()).size(), static_cast<size_t>(shipped));

    int previous = 0;
    for (const Designed& d : designed) {
        SCOPED_TRACE("Level (" + std::to_string(d.level) + ")");
        EXPECT_GT(d.level, previous);
        previous = d.level;
        EXPECT_FALSE(d.worldHash.empty()) << "no pinned world hash";

        InputScript solution;
        std::string error;
        EXPECT_TRUE(solution.LoadFile(LevelFile(d.level, ".solution").string(), error)) << error;
        ASSERT_FALSE(solution.Events().empty());
        EXPECT_EQ(solution.Events().front().kind, InputScript::Event::Kind::Down);

        // What the game builds of the file.
        auto built = loader.LoadFile(LevelFile(d.level, ".json").string());
        ASSERT_EQ(built.size(), 1u);
        std::vector<std::string> faults;
        // Counts below are taken from the loaded tree written back out, not from the raw file. The
        // writer gets a borrowed pointer, so built must stay alive during the call.
        Json level = ContentWriter(*registry).Write({built[0].get()}, faults);
        const Json& root = level["nodes"][0];
        EXPECT_EQ(root.value("name", ""), "Level (" + std::to_string(d.level) + ")");
        int stars = CountComponents(level["nodes"], "StarManager");
        EXPECT_GE(d.rating, 1);
        // A solution cannot be designed to earn more stars than the level holds.
        EXPECT_LE(d.rating, stars);
        EXPECT_EQ(CountComponents(level["nodes"], "SandTerrain"), 1);
        EXPECT_GE(CountComponents(level["nodes"], "LiquidSpawner"), 1);
        bool hint = false;
        for (const Json& child : Children(root))
            if (child.value("tag", "") == "Hint") {
                hint = true;
                // A hint without an "active" field counts as active here and fails.
                EXPECT_FALSE(child.value("active", true)) << "the hint starts hidden";
                EXPECT_FALSE(Children(child).empty());
            }
        EXPECT_TRUE(hint) << "no direct child tagged Hint";
    }
}

}  // namespace
}  // namespace sluice::test
