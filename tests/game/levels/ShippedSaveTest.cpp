// Every shipped scene and level written back and read again is the content it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/ContentWriter.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Fields.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

// The whole file name has to match, so other files in the two folders are left out. Sorting gives
// a stable test order, as directory iteration promises none.
std::vector<std::string> ShippedContent() {
    std::vector<std::string> out;
    const std::regex content(R"((Scene \d+|Level \(\d+\))\.json)");
    for (const char* folder : {"Scenes", "Levels"})
        for (auto& e : fs::directory_iterator(fs::path(SLUICE_ASSETS_DIR) / folder))
            if (std::regex_match(e.path().filename().string(), content))
                out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The pointers are borrowed: the roots must outlive the view.
std::vector<const Node*> View(const std::vector<std::unique_ptr<Node>>& roots) {
    std::vector<const Node*> out;
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

class ShippedSave : public ::testing::TestWithParam<std::string> {};

// Goes from file to tree to JSON to text and back to a tree, then compares the two trees by
// writing both out.
TEST_P(ShippedSave, WrittenBackReadsAsTheSameContent) {
    auto owned = MakeGameRegistry();
    const ComponentRegistry& registry = *owned;
    ContentLoader loader(registry);
    auto original = loader.LoadFile(GetParam());
    ASSERT_FALSE(original.empty());

    ContentWriter writer(registry);
    std::vector<std::string> faults;
    Json saved = writer.Write(View(original), faults);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    auto again = loader.LoadText(ContentWriter::Text(saved), GetParam());
    ASSERT_EQ(again.size(), original.size());

    // The whole state of both trees, every field whether the file set it or not.
    ContentWriter whole = ContentWriter::EveryField(registry);
    std::vector<std::string> ignored;
    Json before = whole.Write(View(original), ignored);
    Json after = whole.Write(View(again), ignored);
    // Compared as a plain bool so that a failure prints a JSON Patch of the differences, cut to
    // 2000 characters, and not two whole documents.
    EXPECT_TRUE(before == after) << Json::diff(before, after).dump().substr(0, 2000);
    // And saving what was saved changes nothing.
    EXPECT_EQ(writer.Write(View(again), ignored), saved);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSave, ::testing::ValuesIn(ShippedContent()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Turns a path into a valid test name: "Level (16).json" becomes
                             // "Level__16_" and "Scene 1.json" becomes "Scene_1".
                             std::string name = fs::path(info.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // The cast is needed because isalnum is undefined for
                                     // negative char values.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace sluice::test
