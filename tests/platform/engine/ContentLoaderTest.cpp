#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/ContentLoader.h"
#include "engine/Log.h"

namespace sluice::test {
namespace {

class ContentLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { Calls().clear(); }
    std::unique_ptr<ComponentRegistry> registry = TestRegistry();
};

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
    auto roots = loader.LoadText(GetParam().text, "Levels/Broken.json");
    EXPECT_TRUE(roots.empty());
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
        Malformed{"broken JSON", R"J({"nodes": [ {"name": "A" )J", "not valid JSON"},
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
    auto* rb = roots[1]->GetComponent<Recorder>();
    EXPECT_EQ(a.tag, "Sand");
    EXPECT_EQ(a.localPosition, (Vec3{1, 2, 3}));
    EXPECT_NEAR(a.localRotation.ZAngle(), 90, 1e-4);
    EXPECT_EQ(ra->count, 7);
    EXPECT_EQ(ra->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(ra->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(ra->other, rb);
    EXPECT_EQ(ra->target, a.GetChild(0));
    EXPECT_FALSE(a.GetChild(0)->IsActiveSelf());
    ra->onPoke.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Poke"}));
}

TEST_F(ContentLoaderTest, InstantiatePointsInternalReferencesAtTheCopy) {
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
    Node* second = scene.Instantiate(*first);
    for (Node* copy : {first, second}) {
        auto* root = copy->GetComponent<Recorder>();
        auto* kid = copy->GetChild(0)->GetComponent<Recorder>();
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
    rec->target = shared;
    rec->count = 4;
    Node* copy = scene.Instantiate(*original, Vec3{5, 0, 0}, Quat{});
    auto* copied = copy->GetComponent<Recorder>();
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
    config.assetDirs = {designer.Dir(), game.Dir()};
    Engine engine(config, TestRegistry());
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (1)")->name, "Designer");
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (2)")->name, "Two");
    EXPECT_EQ(engine.GetResources().Load("Levels/Level (3)"), nullptr);
    EXPECT_EQ(engine.GetResources().Load("../etc/passwd"), nullptr);
}

}  // namespace
}  // namespace sluice::test
