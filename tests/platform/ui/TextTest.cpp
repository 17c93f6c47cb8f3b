/*
 * Covers how text is given a font face, fitted into its box and broken into lines. Faces are
 * checked both directly in the rasterizer and through content JSON, where a bad one must be
 * refused with a logged error. The fitting tests draw a text and compare the rectangle of its ink
 * with its box, and the line-breaking tests call the rasterizer with widths it has measured
 * itself, so they don't depend on a font's exact metrics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/render/RenderList.h"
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
    // Either render may come back empty, and the widths below are read through the results.
    ASSERT_TRUE(display && body);
    EXPECT_NE(display->width, body->width) << "the same words in the same size, another face";
}

// Content names the face; a misspelt one is refused with a line that says what is wrong.
Node* LoadText(UiScene& ui, const std::string& face) {
    // The face is spliced in as raw JSON, so the caller supplies the quotes for a name and leaves
    // them out for a number.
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
    // The names are matched whatever their case, "display" as well as "Body", and a number is
    // taken as the enum's value.
    for (Case c : {Case{R"("display")", FontFace::Display}, Case{R"("Body")", FontFace::Body},
                   Case{"1", FontFace::Display}}) {
        UiScene ui;
        Node* n = LoadText(ui, c.written);
        ASSERT_TRUE(n) << c.written;
        EXPECT_EQ(n->GetComponent<Text>()->face, c.face) << c.written;
    }
    // An unknown name and a number outside the enum: both make the loader return no nodes, hence
    // the null.
    for (const char* bad : {R"("fancy")", "5"}) {
        UiScene ui;
        LogCapture log;
        EXPECT_EQ(LoadText(ui, bad), nullptr) << bad;
        bool named = false;
        // One error line mentioning the field is enough; other lines may be logged beside it.
        for (const auto& line : log.Lines())
            named = named || (line.level == Log::Level::Error &&
                              line.text.find("face") != std::string::npos);
        EXPECT_TRUE(named) << bad;
    }
}

// A text in a box of its own, drawn once; its ink and its box in layout units.
struct Drawn {
    RectTransform::Rect ink, box;
    // The rectangles mean something only when this is true, so tests assert it first.
    bool ok = false;
};
Drawn DrawIn(UiScene& ui, const std::string& words, Vec2 size, bool wrap, FontFace face,
             float fontSize) {
    auto* rt = ui.Element("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = rt->GetNode().AddComponent<Text>();
    t->SetText(words);
    t->wrap = wrap;
    t->face = face;
    t->fontSize = fontSize;
    t->outlineColor = {0, 0, 0, 1};
    t->outlineWidth = 4;
    // The list is thrown away: the draw is there for the measurement that follows it.
    RenderList list;
    t->Draw(list);
    Drawn d;
    d.ok = t->InkRect(d.ink, d.box);
    return d;
}

TEST(TextTest, ATooLongTextShrinksBeforeItWrapsAndNeverLeavesItsBox) {
    struct Case {
        const char* words;
        Vec2 box;
        bool wrap;
        FontFace face;
        // The ink may be up to lines × 60 × 1.3 high. For one line that is 78, while two lines at
        // full size would take about 144.
        int lines;  // lines of ink it takes, at most
    };
    for (Case c : {// One line's room: shrinks rather than wraps.
                   Case{"LEVEL COMPLETE AT LAST", {400, 90}, true, FontFace::Display, 1},
                   // Room for two: wraps at its size.
                   Case{"Lead the water through the stars and into the truck",
                        {500, 200},
                        true,
                        FontFace::Body,
                        3},
                   // One long word: shrinks, never breaks inside the word.
                   Case{"ÜBERSPRINGEN", {120, 200}, true, FontFace::Display, 1},
                   // No wrapping asked: shrinks to the width whatever it takes.
                   Case{"CONFIDENTIALITÉ CONFIDENTIALITÉ", {200, 60}, false, FontFace::Display, 1},
                   // Too long for the box even wrapped at the smallest size: shrinks further.
                   Case{"Too much water went down the drain, and then some more, and more again.",
                        {300, 60},
                        true,
                        FontFace::Body,
                        4}}) {
        UiScene ui;
        Drawn d = DrawIn(ui, c.words, c.box, c.wrap, c.face, 60);
        ASSERT_TRUE(d.ok) << c.words;
        // Half a unit of slack on each side leaves room for rounding to whole pixels.
        EXPECT_GE(d.ink.x, d.box.x - 0.5f) << c.words;
        EXPECT_GE(d.ink.y, d.box.y - 0.5f) << c.words;
        EXPECT_LE(d.ink.x + d.ink.width, d.box.x + d.box.width + 0.5f) << c.words;
        EXPECT_LE(d.ink.y + d.ink.height, d.box.y + d.box.height + 0.5f) << c.words;
        // A line of the face at its full size is about 1.2 fontSize high.
        EXPECT_LE(d.ink.height, c.lines * 60 * 1.3f) << c.words;
    }
}

TEST(TextTest, AShortTextKeepsItsSize) {
    UiScene ui;
    Drawn small = DrawIn(ui, "LEVEL 7", {900, 180}, true, FontFace::Display, 60);
    UiScene other;
    Drawn roomy = DrawIn(other, "LEVEL 7", {2000, 400}, true, FontFace::Display, 60);
    ASSERT_TRUE(small.ok && roomy.ok);
    // Equal widths in a box of 900 and one of 2000 show that a text which fits is neither shrunk
    // nor enlarged to fill its box.
    EXPECT_FLOAT_EQ(small.ink.width, roomy.ink.width);
}

// Splits at newlines and keeps empty pieces, so a stray break shows up as an empty line: "a\n"
// gives "a" and "". Text without a newline comes back as one line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(TextTest, LinesBreakAtSpacesAndBetweenCjkCharactersButNotAtPunctuation) {
    TextRasterizer::Style latin{FontFace::Body, false, 40, ""};
    TextRasterizer::Style japanese{FontFace::Body, false, 40, "ja"};
    // one receives the width of a single full-width character, used below as the unit for line
    // widths; the other two results are needed only to make the call.
    int one = 0, h = 0, skip = 0;
    ASSERT_TRUE(TextRasterizer::Measure(japanese, "あ", one, h, skip));
    // Every width from two to nine characters: wherever the line fills, the rules hold.
    for (int chars = 2; chars <= 9; ++chars) {
        std::string broken = TextRasterizer::BreakLines(
            japanese, "ですか（ヒント、スキップ）。広告です。", chars * one);
        auto lines = Lines(broken);
        // The sentence has 19 characters, so even the widest line, nine characters, can't hold it
        // all.
        EXPECT_GT(lines.size(), 1u) << chars;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            ASSERT_FALSE(l.empty()) << broken;
            // rfind from position 0 can match only at the very start, so a result of 0 means the
            // line begins with that mark.
            for (const char* closing : {"、", "。", "）"})
                EXPECT_NE(l.rfind(closing, 0), 0u) << "a line starts with " << closing << ":\n"
                                                   << broken;
            // The opening bracket takes three bytes in UTF-8, so the last three bytes are
            // compared; the size check keeps the subtraction from wrapping round on a shorter
            // line.
            EXPECT_FALSE(l.size() >= 3 && l.compare(l.size() - 3, 3, "（") == 0) << broken;
        }
    }
    int w = 0;
    ASSERT_TRUE(TextRasterizer::Measure(latin, "Lead the", w, h, skip));
    // The width is exactly that of "Lead the", so an exact fit has to count as fitting, and the
    // space at the break gives way to the newline.
    EXPECT_EQ(TextRasterizer::BreakLines(latin, "Lead the water", w), "Lead the\nwater");
    EXPECT_EQ(TextRasterizer::BreakLines(latin, "ÜBERSPRINGEN now", 10), "ÜBERSPRINGEN\nnow")
        << "a word wider than the line stays whole";
    // The width has room for both words, so the break already in the text must be kept as it is.
    EXPECT_EQ(TextRasterizer::BreakLines(latin, "one\ntwo", 1000), "one\ntwo");
}

}  // namespace
}  // namespace sluice::test
