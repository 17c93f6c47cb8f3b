// Names wired by string — event bindings in the scenes and levels, delayed calls in the code —
// compile whatever they say. These tests make a rename on one side only fail the build's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif
#ifndef SLUICE_SOURCE_DIR
#define SLUICE_SOURCE_DIR "."
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SLUICE_ASSETS_DIR;
const fs::path kSource = SLUICE_SOURCE_DIR;

// A file that cannot be opened reads as empty text, so tests that need its content have to check
// for something in it.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every scene and level the game ships, as the loader names them.
std::vector<fs::path> ShippedContent() {
    std::vector<fs::path> out;
    const std::regex scene(R"(Scene \d+\.json)"), level(R"(Level \(\d+\)\.json)");
    for (const char* folder : {"Scenes", "Levels"}) {
        for (auto& e : fs::directory_iterator(kAssets / folder)) {
            std::string name = e.path().filename().string();
            if (std::regex_match(name, scene) || std::regex_match(name, level))
                out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The extension includes its dot, as in ".cpp". Both source trees are walked to their full depth.
std::vector<fs::path> Sources(const char* ext) {
    std::vector<fs::path> out;
    for (const char* top : {"platform", "game"})
        for (auto& e : fs::recursive_directory_iterator(kSource / top))
            if (e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The delayed calls of one source file that name no method their component declares, as
// "file:line: Type.Name". An unqualified call belongs to the class of the enclosing definition;
// a call on another object only needs some registered type to declare the name.
std::vector<std::string> UndeclaredDelayedCalls(const std::string& text, const std::string& file,
                                                const ComponentRegistry& registry,
                                                const std::vector<std::string>& typeNames) {
    // Anchored to the first column, so indented statements are not taken for definitions. In "void
    // TruckManager::Decide() {" the captured group is TruckManager.
    static const std::regex definition(R"(^[A-Za-z][\w:<>,&\*\s]*?\b(\w+)::~?\w+\()");
    // Group 1 is the "." or "->" of a call on another object, group 3 the quoted method name. The
    // name must be a literal right after the bracket to be seen.
    static const std::regex call(R"((\.|->)?\b(Invoke|CancelInvoke|IsInvoking)\(\"([^\"]*)\")");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line, owner;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        // Done before the calls are looked for, so a one-line definition already owns the call in
        // its body. The owner then holds until the next definition.
        if (std::regex_search(line, m, definition)) owner = m[1];
        for (auto it = std::sregex_iterator(line.begin(), line.end(), call);
             it != std::sregex_iterator(); ++it) {
            const std::string method = (*it)[3];
            bool declared = false;
            if ((*it)[1].matched) {
                // Find's result is used without a null check, so typeNames may hold registered
                // names only. RegisteredNames builds such a list.
                for (const auto& name : typeNames)
                    declared = declared || registry.Find(name)->methods.count(method) > 0;
            } else if (const ComponentType* type = registry.Find(owner)) {
                // Reached only when the owner is a registered type. Otherwise declared stays false
                // and the call is reported.
                declared = type->methods.count(method) > 0;
            }
            if (!declared)
                out.push_back(file + ":" + std::to_string(number) + ": " + owner + "." + method);
        }
    }
    return out;
}

// Finds types through the convention that a component's header carries its name: a header
// MapFooter.h offers "MapFooter", which is kept only if the registry knows it. A registered type
// in a header of another name is not in the list.
std::vector<std::string> RegisteredNames(const std::vector<fs::path>& headers,
                                         const ComponentRegistry& registry) {
    std::vector<std::string> names;
    for (const auto& h : headers) {
        std::string stem = h.stem().string();
        if (registry.Find(stem)) names.push_back(stem);
    }
    return names;
}

TEST(ShippedWiringTest, EveryShippedFileLoadsWithEveryBindingResolved) {
    auto registry = MakeGameRegistry();
    ContentLoader loader(*registry);
    auto files = ShippedContent();
    // Guards against a wrong assets folder, where a loop over no files would pass.
    ASSERT_GE(files.size(), 3u);
    for (const auto& file : files) {
        // Made anew for each file and before the load, so an error is reported against the file
        // that caused it.
        LogCapture log;
        auto roots = loader.LoadFile(file.string());
        EXPECT_FALSE(roots.empty()) << file;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, Log::Level::Error) << file << ": " << line.text;
    }
}

// One binding to break: the file relative to the assets folder, the method name it holds, and the
// misspelt name to put in its place.
struct Rename {
    const char* file;
    const char* from;
    const char* to;
};

void PrintTo(const Rename& r, std::ostream* os) {
    *os << r.file << ": " << r.from << " -> " << r.to;
}

class RenamedBinding : public ::testing::TestWithParam<Rename> {};

TEST_P(RenamedBinding, FailsTheLoadNamingTheMethod) {
    const Rename& r = GetParam();
    std::string text = ReadText(kAssets / r.file);
    // Matches the file's exact spacing, with one space after the colon. Only the first such
    // binding is changed, and only in memory.
    const std::string from = std::string("\"method\": \"") + r.from + "\"";
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << r.file << " binds no " << r.from;
    text.replace(at, from.size(), std::string("\"method\": \"") + r.to + "\"");

    auto registry = MakeGameRegistry();
    // Starts after the registry is built, so the single line expected below can only come from the
    // load.
    LogCapture log;
    auto roots = ContentLoader(*registry).LoadText(text, r.file);
    EXPECT_TRUE(roots.empty());
    // One wrong name has to give exactly one message and no partly built tree.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find(std::string("method '") + r.to + "'"), std::string::npos)
        << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, RenamedBinding,
    ::testing::Values(Rename{"Scenes/Scene 0.json", "NoInternetTryAgainButton",
                             "NoInternetTryAgain"},
                      Rename{"Scenes/Scene 1.json", "SwitchMusicState", "SwitchMusicStat"},
                      Rename{"Scenes/Scene 1.json", "GameRestart", "GameRestrat"},
                      Rename{"Levels/Level (16).json", "OnLavaCollide", "OnLavaCollid"}));

TEST(ShippedWiringTest, EveryDelayedCallNamesADeclaredMethod) {
    auto registry = MakeGameRegistry();
    auto names = RegisteredNames(Sources(".h"), *registry);
    // The word boundary keeps CancelInvoke out, so the total below counts only calls that schedule
    // something.
    const std::regex anyCall(R"(\bInvoke\(\")");
    int calls = 0;
    for (const auto& file : Sources(".cpp")) {
        std::string text = ReadText(file);
        for (auto found : UndeclaredDelayedCalls(text, file.string(), *registry, names))
            ADD_FAILURE() << found << " is called by name but not declared with f.Method";
        for (auto it = std::sregex_iterator(text.begin(), text.end(), anyCall);
             it != std::sregex_iterator(); ++it)
            ++calls;
    }
    // Without a minimum, a scan whose pattern or source folder no longer fits would find nothing
    // and pass.
    EXPECT_GE(calls, 5) << "the scan found none of the game's delayed calls";
}

TEST(ShippedWiringTest, TheDelayedCallScanCatchesARename) {
    auto registry = MakeGameRegistry();
    const std::string code =
        "void TruckManager::Decide() {\n"
        "    Invoke(\"AnimateTruck\", 8.0f);\n"
        "    if (IsInvoking(\"AnimateTruk\")) return;\n"
        "}\n";
    auto found = UndeclaredDelayedCalls(code, "Truck.cpp", *registry, {"TruckManager"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "Truck.cpp:3: TruckManager.AnimateTruk");
}

// A component header declares its fields through engine/FieldsFwd.h; the JSON library and the
// codecs stay in the .cpp files, or every includer pays for them.
TEST(ShippedWiringTest, ComponentHeadersLeaveTheJsonLibraryOut) {
    const std::regex declares(R"(static void Declare\((Struct)?Fields<)");
    const std::regex heavy(R"(#include [<"](platform/engine/Fields\.h|nlohmann/json\.hpp)[>"])");
    for (const auto& header : Sources(".h")) {
        std::string text = ReadText(header);
        // Only headers that declare fields are held to the rule. Fields.h is excepted by name.
        if (header.filename() == "Fields.h" || !std::regex_search(text, declares)) continue;
        EXPECT_FALSE(std::regex_search(text, heavy))
            << header.string()
            << " includes platform/engine/Fields.h or nlohmann/json: include "
               "platform/engine/FieldsFwd.h and write "
               "Declare's body in the .cpp (docs/CONVENTIONS.md)";
    }
}

}  // namespace
}  // namespace sluice::test
