#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

namespace sluice::test {
namespace {

TEST(TextTest, TitlesAndSentencesAreDrawnInTwoDifferentFaces) {
    EXPECT_NE(TextRasterizer::FontPath(FontFace::Display, false).find("Dosis"), std::string::npos);
    EXPECT_NE(TextRasterizer::FontPath(FontFace::Body, false).find("Lato"), std::string::npos);
    auto display = TextRasterizer::Render(FontFace::Display, false, 64, "LEVEL 7", 0,
                                          TextRasterizer::Align::Center);
    auto body = TextRasterizer::Render(FontFace::Body, false, 64, "LEVEL 7", 0,
                                       TextRasterizer::Align::Center);
    ASSERT_TRUE(display && body);
    EXPECT_NE(display->width, body->width) << "the same words in the same size, another face";
}

// Content names the face; a misspelt one is refused with a line that says what is wrong.
Node* LoadText(UiScene& ui, const std::string& face) {
    std::string json = R"({"nodes": [{"name": "Caption", "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "7", "face": )" +
                       face + "}]}]}";
    ContentLoader loader(ui.engine->GetRegistry());
    auto roots = loader.LoadText(json, "Caption.json");
    return roots.empty() ? nullptr : ui.Scene().Instantiate(*roots[0]);
}

TEST(TextTest, ContentChoosesTheFaceByName) {
    struct Case {
        const char* written;
        FontFace face;
    };
    for (Case c : {Case{R"("display")", FontFace::Display}, Case{R"("Body")", FontFace::Body},
                   Case{"1", FontFace::Display}}) {
        UiScene ui;
        Node* n = LoadText(ui, c.written);
        ASSERT_TRUE(n) << c.written;
        EXPECT_EQ(n->GetComponent<Text>()->face, c.face) << c.written;
    }
    for (const char* bad : {R"("fancy")", "5"}) {
        UiScene ui;
        LogCapture log;
        EXPECT_EQ(LoadText(ui, bad), nullptr) << bad;
        bool named = false;
        for (const auto& line : log.Lines())
            named = named || (line.level == Log::Level::Error &&
                              line.text.find("face") != std::string::npos);
        EXPECT_TRUE(named) << bad;
    }
}

}  // namespace
}  // namespace sluice::test
