#include <gtest/gtest.h>

#include "engine/Script.h"

namespace sluice {
namespace {

TEST(ScriptTest, ParsesEventsAndComments) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(
        "# a drag\n0.5 down 270 300\n\n0.6 move 280.5 310 # on\n0.7 up\n1 back\n", error))
        << error;
    ASSERT_EQ(script.Events().size(), 4u);
    EXPECT_EQ(script.Events()[1].position, (Vec2{280.5f, 310}));
    EXPECT_EQ(script.Events()[3].kind, InputScript::Event::Kind::Back);

    Input input;
    script.Feed(input, 0.55f);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FALSE(script.Finished());
    script.Feed(input, 5);
    EXPECT_TRUE(script.Finished());
}

struct BadLine {
    const char* text;
    const char* expect;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLine) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().expect), std::string::npos) << error;
    EXPECT_TRUE(script.Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors,
                         ::testing::Values(BadLine{"1 down 3 4\nsoon up\n",
                                                   "line 2: expected a time"},
                                           BadLine{"1 down 3\n", "line 1: expected down X Y"},
                                           BadLine{"1 down 3 y\n", "line 1: expected down X Y"},
                                           BadLine{"1 up now\n", "line 1: unexpected words"},
                                           BadLine{"1 jump\n", "line 1: unknown event 'jump'"},
                                           BadLine{"2 up\n1 back\n", "line 2: times must not"},
                                           BadLine{"-1 up\n", "line 1: expected a time"},
                                           BadLine{"1\n", "line 1: expected down, move"}));

}  // namespace
}  // namespace sluice
