/*
 * Checks how InputScript turns lines of text into timed events and plays them into an Input. Parse
 * or LoadFile fills Events(), or returns false with the reason in the error string. Feed then
 * hands over the events that have come due, and the Input shows them as touches once BeginFrame
 * has run. A press event names a button instead of a place, so Feed asks the locator for its
 * position at that moment. The table and the limit tests cover refused scripts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Script.h"

namespace sluice {
namespace {

TEST(ScriptTest, ParsesEventsAndComments) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(
        "# a drag\n0.5 down 270 300\n\n0.6 move 280.5 310 # on\n0.7 up\n1 back\n", error))
        << error;
    // The comment line, the blank line and the trailing "# on" make no events, which leaves down,
    // move, up and back.
    ASSERT_EQ(script.Events().size(), 4u);
    EXPECT_EQ(script.Events()[1].position, (Vec2{280.5f, 310}));
    EXPECT_EQ(script.Events()[3].kind, InputScript::Event::Kind::Back);

    Input input;
    // 0.55 lies between the down at 0.5 and the move at 0.6, so only the down is delivered and the
    // script isn't finished.
    script.Feed(input, 0.55f);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FALSE(script.Finished());
    // 5 is past the last event, so the move, the up and the back all go out in one call.
    script.Feed(input, 5);
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptTest, PressTapsTheButtonTheLocatorFindsWhenItsLineComesDue) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 press Next\n2 press Map  Button\n3 press Gone\n", error)) << error;
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_EQ(script.Events()[0].kind, InputScript::Event::Kind::Press);
    // The script has two spaces between the words, the stored target has one.
    EXPECT_EQ(script.Events()[1].target, "Map Button");

    std::vector<std::string> asked;
    // For "Gone" the locator fills in a position and still returns false, so the test shows that
    // the return value decides, not the position.
    script.SetLocator([&](const std::string& name, Vec2& at) {
        asked.push_back(name);
        at = {name == "Next" ? 100.0f : 200.0f, 50};
        return name != "Gone";
    });
    Input input;
    script.Feed(input, 0.5f);
    EXPECT_TRUE(asked.empty()) << "the button is looked for when its line comes due";

    script.Feed(input, 1);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 50}));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // No Feed runs between the two frames: the one call above queued both the touch and its
    // release.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "released on the next frame";

    LogCapture log;
    script.Feed(input, 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"Next", "Map Button", "Gone"}));
    EXPECT_TRUE(log.ContainsError("script line 3: no visible, active button named 'Gone'"));
    // The press on "Map Button" still has its touch and release to play. Three frames drain them,
    // so anything left after that would come from "Gone".
    input.BeginFrame();
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0) << "a press that finds nothing touches nothing";
    EXPECT_FALSE(input.HasPendingEvents());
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
    // Good lines before the bad one are dropped too: the first row of the table opens with a valid
    // down, yet no event may remain.
    EXPECT_TRUE(script.Events().empty());
}

// Lines are counted from 1. The values 1e20, -1e6 and 1e30 are well-formed numbers, so those rows
// must fail on range and not on syntax, which is why they expect "past" and not "expected".
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors,
                         ::testing::Values(BadLine{"1 down 3 4\nsoon up\n",
                                                   "line 2: expected a time"},
                                           BadLine{"1 down 3\n", "line 1: expected down X Y"},
                                           BadLine{"1 down 3 y\n", "line 1: expected down X Y"},
                                           BadLine{"1 up now\n", "line 1: unexpected words"},
                                           BadLine{"1 jump\n", "line 1: unknown event 'jump'"},
                                           BadLine{"2 up\n1 back\n", "line 2: times must not"},
                                           BadLine{"-1 up\n", "line 1: expected a time"},
                                           BadLine{"1\n", "line 1: expected down, move"},
                                           BadLine{"1 press\n", "line 1: expected press NAME"},
                                           BadLine{"1 down 1e20 4\n", "line 1: a position past"},
                                           BadLine{"1 move 3 -1e6\n", "line 1: a position past"},
                                           BadLine{"1e30 up\n", "line 1: a time past"}));

// A script is input from outside: a long bad line is quoted short, whatever its length.
TEST(ScriptTest, AHugeBadLineGivesAShortError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse("1 " + std::string(1'000'000, 'j') + " 2\n", error));
    // The text printed on failure is cut as well, so a failing run doesn't print a million
    // letters.
    EXPECT_NE(error.find("line 1: unknown event 'jjj"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 300u);
}

// What --script may be pointed at: nothing makes it read without end or accept a non-script.
TEST(ScriptTest, AFileThatIsNoScriptIsRefusedWithoutReadingItAll) {
    struct Case {
        std::string path;
        const char* says;
    };
    const std::string folder = ::testing::TempDir();
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::string big = folder + "sluice-script-" + std::to_string(getpid()) + ".big";
    {
        std::ofstream out(big);
        std::string line = "1 move 10 10\n";
        // Stops only once the file is longer than MaxBytes. A line is 13 bytes, so a limit of 26
        // would give three lines, 39 bytes. Each line is valid, which leaves the size as the only
        // reason to refuse.
        for (size_t n = 0; n * line.size() <= InputScript::MaxBytes; ++n) out << line;
    }
    // /dev/zero never ends and reports a size of 0, so the limit has to hold while reading and not
    // just in a look at the file size.
    for (const Case& c : {Case{"/dev/zero", "longer than the limit"}, Case{folder, "is a folder"},
                          Case{big, "longer than the limit"},
                          Case{folder + "no-such-script", "couldn't be read"}}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.LoadFile(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(script.Events().empty());
    }
    // The loop uses EXPECT, which carries on after a failure, so this removal is still reached.
    std::remove(big.c_str());
}

TEST(ScriptTest, MoreEventsThanTheLimitAreRefused) {
    std::string text;
    // The <= makes one event more than the limit. Equal times are allowed, so the count is the
    // only fault.
    for (size_t i = 0; i <= InputScript::MaxEvents; ++i) text += "1 up\n";
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(text, error));
    EXPECT_NE(error.find("more events than the limit"), std::string::npos) << error;
}

}  // namespace
}  // namespace sluice
