/*
 * Loads node trees from JSON text, writes them back and compares the results, then checks that a
 * tree with a reference that cannot be named is reported instead of saved. The loaded roots stay
 * in the test's own vector while the writer works on bare pointers to them. Write gives its
 * problems as messages in a vector, and SaveFile gives them as a false return.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestComponents.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/ContentWriter.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Fields.h"

namespace sluice::test {
namespace {

class ContentWriterTest : public ::testing::Test {
  protected:
    // Must stay above loader and writer: members are initialised in declaration order, and both of
    // them dereference this pointer.
    std::unique_ptr<ComponentRegistry> registry = TestRegistry();
    ContentLoader loader{*registry};
    ContentWriter writer{*registry};

    Json Save(const std::string& text, std::vector<std::string>& faults) {
        auto roots = loader.LoadText(text, "Saved.json");
        std::vector<const Node*> view;
        // These pointers are borrowed, so roots has to live until Write has returned.
        for (auto& r : roots) view.push_back(r.get());
        return writer.Write(view, faults);
    }
};

TEST_F(ContentWriterTest, WritesWhatDiffersFromANewNodeAndReadsBackTheSame) {
    const char* text = R"J({"nodes": [{"name": "A", "id": "a", "tag": "Sand", "active": false,
        "position": [1.5, -2, 0], "rotation": [0, 0, -25], "scale": [2, 1, 1],
        "components": [{"type": "Recorder", "label": "x", "count": 3, "numbers": [1, 2],
                        "tint": [1, 1, 1, 0.9], "other": "@b", "target": "@a",
                        "onPoke": [{"target": "@b", "method": "Poke"}]}],
        "children": [{"name": "B", "id": "b", "components": [{"type": "Recorder",
                      "tint": "#5f9447", "enabled": false}]}]}]})J";
    std::vector<std::string> faults;
    Json saved = Save(text, faults);
    EXPECT_TRUE(faults.empty());
    // The two tints keep different forms: #5f9447 is made of whole bytes, while an alpha of 0.9
    // would be 229.5 out of 255, which no byte holds exactly.
    Json expected = Json::parse(R"J({"nodes": [{"name": "A", "id": "a", "tag": "Sand",
        "active": false, "position": [1.5, -2, 0], "rotation": [0, 0, -25], "scale": [2, 1, 1],
        "components": [{"type": "Recorder", "label": "x", "count": 3, "numbers": [1, 2],
                        "tint": [1, 1, 1, 0.9], "other": "@b", "target": "@a",
                        "onPoke": [{"target": "@b", "method": "Poke"}]}],
        "children": [{"name": "B", "id": "b", "components": [{"type": "Recorder",
                      "enabled": false, "tint": "#5f9447"}]}]}]})J");
    EXPECT_EQ(saved, expected) << saved.dump(1);
    // What was written reads as what was read.
    EXPECT_EQ(Save(ContentWriter::Text(saved), faults), saved);
}

TEST_F(ContentWriterTest, AReferenceToANodeWithoutAnIdIsAFaultNotAWrongName) {
    auto roots = loader.LoadText(
        R"J({"nodes": [{"name": "A", "components": [{"type": "Recorder", "target": "@b"}]},
                       {"name": "B", "id": "b"}]})J",
        "Saved.json");
    ASSERT_EQ(roots.size(), 2u);
    // Cleared after loading, because the text needs the id to resolve "@b". The target still
    // points at B, but there is no id left to write for it.
    roots[1]->id.clear();  // made in code, say
    std::vector<std::string> faults;
    Json saved = writer.Write({roots[0].get(), roots[1].get()}, faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("node 'A', field 'target'"), std::string::npos) << faults[0];
    // Reading an absent key of a non-const Json also gives null, so this holds whether the field
    // is left out or written as null.
    EXPECT_TRUE(saved["nodes"][0]["components"][0]["target"].is_null());
}

TEST_F(ContentWriterTest, SaveFileRefusesATreeItCannotWriteAndKeepsTheOldFile) {
    TempAssets assets;
    std::string path = assets.Dir() + "/Saved.json";
    auto roots = loader.LoadText(
        R"J({"nodes": [{"name": "A", "components": [{"type": "Recorder", "target": "@b"}]},
                       {"name": "B", "id": "b"}]})J",
        "Saved.json");
    ASSERT_EQ(roots.size(), 2u);
    // B still has its id here, so this save puts a good file on disk for the refused save to be
    // measured against.
    EXPECT_TRUE(writer.SaveFile({roots[0].get(), roots[1].get()}, path));
    EXPECT_EQ(loader.LoadFile(path).size(), 2u);
    roots[1]->id.clear();
    auto before = loader.LoadFile(path);
    EXPECT_FALSE(writer.SaveFile({roots[0].get(), roots[1].get()}, path));
    auto after = loader.LoadFile(path);
    ASSERT_EQ(after.size(), 2u);
    // The id tells the two saves apart: B lost its id in memory, so finding "b" on disk means the
    // second save did not replace the file.
    EXPECT_EQ(after[1]->id, "b");
}

}  // namespace
}  // namespace sluice::test
