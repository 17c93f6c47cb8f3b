/*
 * Checks that JSON content becomes nodes and components, and that bad content becomes one error
 * line and no nodes. The two tables of bad input, Malformed for faults of form and Beyond for
 * excess of size, depth or range, each run through a single parameterised test that loads the text
 * and searches the log. The other tests follow good content further: through references between
 * nodes, through prefabs copied into a scene, and through the search for files in asset folders.
 * The Recorder components write their calls to a list shared by the tests, which shows whether
 * anything came alive.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "TestComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

namespace sluice::test {
namespace {

class ContentLoaderTest : public ::testing::Test {
  protected:
    // The list of calls outlives a test, so entries from an earlier one would spoil the checks
    // that expect it empty or compare it whole.
    void SetUp() override { Calls().clear(); }
    std::unique_ptr<ComponentRegistry> registry = TestRegistry();
};

// One row of bad input: a label for failure messages, the text to load, and a part of the error
// line that must appear.
struct Malformed {
    const char* what;
    const char* text;
    const char* expectInError;  // the line names the node, the field and the fault
};

class MalformedContent : public ContentLoaderTest,
                         public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedContent, GivesOneErrorLineAndNoNodes) {
    LogCapture log;
    ContentLoader loader(*registry);
    // The second argument names the source in messages; no file is read here.
    auto roots = loader.LoadText(GetParam().text, "Levels/Broken.json");
    EXPECT_TRUE(roots.empty());
    // Exactly one line: a fault must not set off follow-up errors. It is an ASSERT because the
    // next line reads element 0.
    ASSERT_EQ(log.Lines().size(), 1u) << GetParam().what;
    const auto& line = log.Lines()[0];
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_NE(line.text.find("Levels/Broken.json"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().expectInError), std::string::npos) << line.text;
    // Nothing of the half-read file came alive.
    EXPECT_TRUE(Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedContent,
    ::testing::Values(
        Malformed{"broken JSON", R"J({"nodes": [ {"name": "A" )J",
                  "not valid JSON at line 1, column 26"},
        Malformed{"a comma too many, three lines down",
                  "{\n \"nodes\": [\n  {\"name\": \"A\",}\n ]\n}",
                  "not valid JSON at line 3, column 16: syntax error while parsing object key"},
        Malformed{"a quote left open", "{\"nodes\": [{\"name\": \"A}]}\n",
                  "not valid JSON at line 1, column 26: syntax error while parsing value"},
        Malformed{"no nodes list", R"J({"roots": []})J", "\"nodes\" array"},
        Malformed{"unknown component",
                  R"J({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})J",
                  "node 'A': unknown component type 'Nope'"},
        Malformed{
            "wrong field type",
            R"J({"nodes": [{"name": "A", "components": [{"type": "Recorder", "count": "three"}]}]})J",
            "node 'A': Recorder, field 'count': expected an integer"},
        Malformed{
            "unknown field",
            R"J({"nodes": [{"name": "A", "components": [{"type": "Recorder", "cuont": 3}]}]})J",
            "unknown field 'cuont'"},
        Malformed{
            "dangling reference",
            R"J({"nodes": [{"name": "A", "components": [{"type": "Recorder", "target": "@ghost"}]}]})J",
            "node 'A', field 'target': dangling reference '@ghost'"},
        Malformed{
            "reference to a node without the component",
            R"J({"nodes": [{"name": "A", "id": "a", "components": [{"type": "Recorder", "other": "@b"}]},
                                {"name": "B", "id": "b"}]})J",
            "'@b' has no component of the field's type"},
        Malformed{"bad vector", R"J({"nodes": [{"name": "A", "position": [1, "x"]}]})J",
                  "node 'A': field 'position'"},
        Malformed{"duplicate id",
                  R"J({"nodes": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})J",
                  "duplicate id 'x'"},
        Malformed{"bad child",
                  R"J({"nodes": [{"name": "A", "children": [{"name": "C", "tag": 5}]}]})J",
                  "node 'C': field 'tag'"},
        Malformed{"event to a missing method",
                  R"J({"nodes": [{"name": "A", "id": "a", "components": [{"type": "Recorder",
                      "onPoke": [{"target": "@a", "method": "Nope"}]}]}]})J",
                  "has no component with a method 'Nope'"}));

TEST_F(ContentLoaderTest, ReadsTransformsFieldsAndReferences) {
    ContentLoader loader(*registry);
    // Node A refers to '@b', which comes later in the text, so references can be resolved only
    // once the nodes have been read.
    auto roots = loader.LoadText(R"J({"nodes": [
        {"name": "A", "id": "a", "tag": "Sand", "position": [1, 2, 3], "rotation": [0, 0, 90],
         "components": [{"type": "Recorder", "label": "a", "count": 7, "numbers": [1, 2, 3],
                         "tint": "#ff8000", "other": "@b", "target": "@c",
                         "onPoke": [{"target": "@b", "method": "Poke"}]}],
         "children": [{"name": "C", "id": "c", "active": false}]},
        {"name": "B", "id": "b", "components": [{"type": "Recorder", "label": "b"}]}]})J",
                                 "inline");
    ASSERT_EQ(roots.size(), 2u);
    Node& a = *roots[0];
    auto* ra = a.GetComponent<Recorder>();
    ASSERT_NE(ra, nullptr);
    auto* rb = roots[1]->GetComponent<Recorder>();
    EXPECT_EQ(a.tag, "Sand");
    EXPECT_EQ(a.localPosition, (Vec3{1, 2, 3}));
    EXPECT_NEAR(a.localRotation.ZAngle(), 90, 1e-4);
    EXPECT_EQ(ra->count, 7);
    EXPECT_EQ(ra->numbers, (std::vector<int>{1, 2, 3}));
    // The colour's green byte is hex 80, which is 128, and channels are scaled to 0..1: 128 / 255
    // is about 0.502.
    EXPECT_NEAR(ra->tint.g, 128 / 255.0f, 1e-6);
    // The field's type decides what a reference yields: '@b' in other gives the Recorder on that
    // node, while '@c' in target gives the node itself.
    EXPECT_EQ(ra->other, rb);
    EXPECT_EQ(ra->target, a.GetChild(0));
    EXPECT_FALSE(a.GetChild(0)->IsActiveSelf());
    ra->onPoke.Invoke();
    // The list holds the poke and nothing else, so loading alone woke no component; loaded nodes
    // are templates until they are instantiated.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Poke"}));
}

TEST_F(ContentLoaderTest, InstantiatePointsInternalReferencesAtTheCopy) {
    // Declared before the engine, so the folder outlives the engine that reads from it.
    TempAssets assets;
    assets.Write("Prefabs/Pair.json", R"J({"nodes": [
        {"name": "Root", "id": "root", "components": [{"type": "Recorder", "label": "root", "other": "@kid", "target": "@kid"}],
         "children": [{"name": "Kid", "id": "kid", "components": [{"type": "Recorder", "label": "kid", "target": "@root"}]}]}]})J");
    Engine engine(ConfigFor(assets), TestRegistry());
    const Node* prefab = engine.GetResources().Load("Prefabs/Pair");
    ASSERT_NE(prefab, nullptr);
    Scene& scene = engine.GetActiveScene();
    Node* outside = scene.CreateNode("Outside");
    Node* first = scene.Instantiate(*prefab, outside);
    // Copied from the first copy and not from the prefab, so references that were already
    // redirected once must be redirected again.
    Node* second = scene.Instantiate(*first);
    for (Node* copy : {first, second}) {
        auto* root = copy->GetComponent<Recorder>();
        ASSERT_NE(root, nullptr);
        auto* kid = copy->GetChild(0)->GetComponent<Recorder>();
        ASSERT_NE(kid, nullptr);
        // The references lead down from root to kid and back up from kid to root. Each must stay
        // inside its own copy; one still pointing at the source would tie two copies together.
        EXPECT_EQ(root->other, kid);
        EXPECT_EQ(root->target, copy->GetChild(0));
        EXPECT_EQ(kid->target, copy);
    }
    EXPECT_EQ(first->GetParent(), outside);
    EXPECT_NE(first->GetComponent<Recorder>(), second->GetComponent<Recorder>());
    // Copies are created at once; the template itself never is.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "root.Awake"), 2);
}

TEST_F(ContentLoaderTest, InstantiateKeepsReferencesToObjectsOutsideTheCopy) {
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    Node* shared = scene.CreateNode("Shared");
    Node* original = scene.CreateNode("Original");
    auto* rec = original->AddComponent<Recorder>();
    // This node is not part of what gets copied, so there is no counterpart to redirect to and the
    // copy must share the pointer. A plain value such as count is simply copied.
    rec->target = shared;
    rec->count = 4;
    Node* copy = scene.Instantiate(*original, Vec3{5, 0, 0}, Quat{});
    auto* copied = copy->GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target, shared);
    EXPECT_EQ(copied->count, 4);
    EXPECT_EQ(copy->GetPosition(), (Vec3{5, 0, 0}));
}

TEST_F(ContentLoaderTest, ResourcesAreFoundInTheFirstFolderThatHasThem) {
    TempAssets designer, game;
    designer.Write("Levels/Level (1).json", R"J({"nodes": [{"name": "Designer"}]})J");
    game.Write("Levels/Level (1).json", R"J({"nodes": [{"name": "Shipped"}]})J");
    game.Write("Levels/Level (2).json", R"J({"nodes": [{"name": "Two"}]})J");
    EngineConfig config;
    // The order is the priority: level 1 exists in both folders and comes from the first, level 2
    // only in the second and is still found.
    config.assetDirs = {designer.Dir(), game.Dir()};
    Engine engine(config, TestRegistry());
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (1)")->name, "Designer");
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (2)")->name, "Two");
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (3)"), nullptr);
    // A path that climbs out of the asset folders gives null, just as a missing resource does.
    EXPECT_EQ(engine.GetResources().Load("../etc/passwd"), nullptr);
}

// A component with declared limits, for the loader's side of them.
struct Bounded : Component {
    // With a gap, as a hand-numbered enum can have.
    enum class Mode { Off = 0, On = 1, Auto = 3 };
    // Tells the loader which numbers are real values. A range check from 0 to 3 would let 2
    // through, which names no mode. As a friend it is found through the type of its argument.
    friend constexpr bool IsEnumerator(Mode m) {
        return m == Mode::Off || m == Mode::On || m == Mode::Auto;
    }
    Mode mode = Mode::Off;
    int size = 1;
    // Three points, so the default already meets the shortest length declared below.
    std::vector<Vec2> points{{0, 0}, {1, 0}, {0, 1}};
    float low = 0, high = 1;
    static void Declare(Fields<Bounded>& f) {
        f.Field("size", &Bounded::size, Within{0, 10});
        // Two separate limits: ListLength bounds the number of elements, Within bounds the numbers
        // inside each of them.
        f.Field("points", &Bounded::points, ListLength{3, 5}, Within{-100, 100});
        f.Field("low", &Bounded::low, Within{-1000, 1000});
        f.Field("high", &Bounded::high, Within{-1000, 1000});
        f.Field("mode", &Bounded::mode);
        // A rule over two fields, which no limit on a single field can express. An empty string
        // means that the rule holds; other text is reported behind the field name given here.
        f.Check("low", [](const Bounded& b) {
            return b.low < b.high ? std::string() : std::string("must lie below high");
        });
    }
};

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    // The total size is known, so one allocation is enough even for the pieces repeated tens of
    // thousands of times.
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The fields are pasted in as raw JSON after a comma. The caller therefore passes at least one
// whole key and value, with no comma at the end; an empty string would leave invalid JSON.
std::string OneBounded(const std::string& fields) {
    return R"J({"nodes": [{"name": "A", "components": [{"type": "Bounded", )J" + fields + "}]}]}";
}

// Like Malformed, but the text is made by a function: strings of several megabytes then exist only
// while their own test runs, not for the whole table from the start.
struct Beyond {
    const char* what;
    std::function<std::string()> text;
    const char* expectInError;
};

class ContentBeyondItsLimits : public ContentLoaderTest,
                               public ::testing::WithParamInterface<Beyond> {};

// Bad content can be huge or deep: it still gives one short error line, builds nothing, and
// neither crashes nor runs out of memory.
TEST_P(ContentBeyondItsLimits, GivesOneShortErrorLineAndNoNodes) {
    // The shared registry doesn't know this type, so each test that loads it registers it first,
    // before the loader reads anything.
    registry->Register<Bounded>("Bounded");
    LogCapture log;
    ContentLoader loader(*registry);
    auto roots = loader.LoadText(GetParam().text(), "Levels/Huge.json");
    EXPECT_TRUE(roots.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("Levels/Huge.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expectInError), std::string::npos) << line;
    // Inputs here hold up to 5 MB, so a message that quoted the offending value, key or name in
    // full would flood the log. The failure text is cut for the same reason.
    EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
}

// Each row goes just far enough to hit one limit. The file's 13 characters of JSON and 5000000
// spaces give 5000013 bytes; 10000 named nodes and one empty one are one too many. 4294967296 is 2
// to the power of 32, which would turn into 0, a valid mode, if it were cut to 32 bits. 1e39 is a
// fine double but lies above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentBeyondItsLimits,
    ::testing::Values(
        Beyond{"nodes nested 20000 deep",
               [] {
                   // Each node level opens an object and an array, so this is some 40000 JSON
                   // levels. The depth limit must stop it while parsing, before recursion can use
                   // up the stack.
                   return R"J({"nodes": [)J" + Repeat(R"J({"name": "N", "children": [)J", 20000) +
                          "{}" + Repeat("]}", 20000) + "]}";
               },
               "nested deeper than the limit of 100"},
        Beyond{"nodes nested 40 deep",
               [] {
                   // 40 nodes make 2 + 80 + 1 = 83 JSON levels, under the limit of 100. The text
                   // therefore passes the parser and meets the separate limit of 32 on nodes.
                   return R"J({"nodes": [)J" + Repeat(R"J({"name": "N", "children": [)J", 40) +
                          "{}" + Repeat("]}", 40) + "]}";
               },
               "node 'N/0': nested deeper than the limit of 32 nodes"},
        Beyond{
            "an array nested 60000 deep in a field",
            [] { return OneBounded(R"J("points": )J" + Repeat("[", 60000) + Repeat("]", 60000)); },
            "nested deeper than the limit of 100"},
        Beyond{"a 3 MB string where a number belongs",
               [] { return OneBounded(R"J("size": ")J" + std::string(3'000'000, 'x') + "\""); },
               "field 'size': expected an integer, got \"xxxxx"},
        Beyond{"a 3 MB key",
               [] {
                   // An unknown key is quoted in the error, so the key itself has to be shortened,
                   // not just values.
                   return R"J({"nodes": [{"name": "A", ")J" + std::string(3'000'000, 'k') +
                          R"J(": 1}]})J";
               },
               "node 'A': unknown key 'kkkk"},
        Beyond{"a 3 MB name",
               [] {
                   // The fault is the tag; the long name matters because errors name their node.
                   // The expected text shows that the name is cut and its full length given
                   // instead.
                   return R"J({"nodes": [{"name": ")J" + std::string(3'000'000, 'n') +
                          R"J(", "tag": 5}]})J";
               },
               "(3000000 characters)': field 'tag'"},
        Beyond{"a file over 4 MB",
               [] { return R"J({"nodes": []})J" + std::string(5'000'000, ' '); },
               "5000013 bytes, more than the limit of 4194304"},
        Beyond{"more than 10000 nodes",
               [] { return R"J({"nodes": [)J" + Repeat(R"J({"name": "n"},)J", 10000) + "{}]}"; },
               "more nodes than the limit of 10000"},
        Beyond{"a number beyond its range", [] { return OneBounded(R"J("size": -5)J"); },
               "node 'A': Bounded, field 'size': -5, outside the limit of 0 to 10"},
        Beyond{"an integer field of 1e30", [] { return OneBounded(R"J("size": 1e30)J"); },
               "field 'size': expected an integer, got 1e+30"},
        Beyond{"a list too short", [] { return OneBounded(R"J("points": [[0, 0], [1, 1]])J"); },
               "field 'points': 2 elements, outside the limit of 3 to 5"},
        Beyond{"a list element beyond its range",
               [] { return OneBounded(R"J("points": [[0, 0], [1, 1], [1e9, 0]])J"); },
               "field 'points': element 2: 1000000000, outside the limit of -100 to 100"},
        Beyond{"an enum value in a gap", [] { return OneBounded(R"J("mode": 2)J"); },
               "node 'A': Bounded, field 'mode': 2 names none of the field's values"},
        Beyond{"a negative enum value", [] { return OneBounded(R"J("mode": -1)J"); },
               "field 'mode': -1 names none of the field's values"},
        Beyond{"an enum value beyond int", [] { return OneBounded(R"J("mode": 4294967296)J"); },
               "field 'mode': integer out of range: 4294967296"},
        Beyond{"a number too large for a float", [] { return OneBounded(R"J("low": 1e39)J"); },
               "field 'low': expected a number, got 1e+39"},
        Beyond{"a check over two fields", [] { return OneBounded(R"J("low": 2, "high": 1)J"); },
               "node 'A': Bounded, field 'low': must lie below high"},
        Beyond{"a negative scale",
               [] { return R"J({"nodes": [{"name": "A", "scale": [-1, 1, 1]}]})J"; },
               "node 'A': field 'scale': -1, outside the limit of 0 to 10000"},
        Beyond{"a position beyond the world",
               [] { return R"J({"nodes": [{"name": "A", "position": [0, 1e7, 0]}]})J"; },
               "node 'A': field 'position': 10000000, outside the limit of -100000 to 100000"}),
    [](const ::testing::TestParamInfo<Beyond>& info) {
        // Test names may not contain spaces or punctuation, so only letters and digits are kept:
        // "a 3 MB key" becomes "a3MBkey". Two labels that differ in nothing else would clash.
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(ContentLoaderTest, AFileOverTheSizeLimitIsNotRead) {
    TempAssets assets;
    // The padding is white space and the JSON before it is valid, so size is the only reason to
    // refuse this file.
    assets.Write("Levels/Level (1).json", R"J({"nodes": []})J" + std::string(5'000'000, ' '));
    LogCapture log;
    ContentLoader loader(*registry);
    EXPECT_TRUE(loader.LoadFile(assets.Dir() + "/Levels/Level (1).json").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("more than the limit of 4194304"), std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(ContentLoaderTest, ValuesWithinTheirLimitsAreRead) {
    registry->Register<Bounded>("Bounded");
    LogCapture log;
    ContentLoader loader(*registry);
    // The values sit on the edges: size 10 is its upper limit, 100 and -100 are the ends for
    // points, and three points are the fewest allowed. This shows that the limits are inclusive.
    // Low -1 stays below high 0, so the rule over both fields holds too.
    auto roots = loader.LoadText(
        OneBounded(R"J("size": 10, "points": [[0, 0], [100, 0], [0, -100]], "low": -1, "high": 0,)J"
                   R"J( "mode": 3)J"),
        "Levels/Fine.json");
    ASSERT_EQ(roots.size(), 1u);
    auto* b = roots[0]->GetComponent<Bounded>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size, 10);
    EXPECT_EQ(b->points.size(), 3u);
    // 3 lies beyond the gap in the enum and is accepted, where the table above has 2 refused.
    EXPECT_EQ(b->mode, Bounded::Mode::Auto);
    // Good content must load without a word in the log, not even a warning.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace sluice::test
