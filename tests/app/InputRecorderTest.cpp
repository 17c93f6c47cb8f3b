/*
 * Checks both directions of input scripts: InputRecorder writes queued input to a file, and
 * ScriptPlayer feeds a script's events back into an Input. The recorder tests read their file with
 * InputScript, so they hold the written format to what the parser understands. The fixture starts
 * a recording before each test; a test must stop it before loading the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputRecorder.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Script.h"

namespace sluice {
namespace {

namespace fs = std::filesystem;
using Kind = Input::EventKind;
using Event = InputScript::Event;

class InputRecorderTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep tests that run at the same time from writing to one
    // file.
    fs::path file = fs::temp_directory_path() /
                    ("sluice-recording-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    // Declared before the recorder, so it is destroyed after it: the recorder never outlives the
    // engine it listens to.
    Engine engine{EngineConfig{}, nullptr};
    InputRecorder recorder;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(recorder.Start(engine, file.string(), "a test", error)) << error;
    }
    void TearDown() override { fs::remove(file); }

    InputScript Played() {
        // Stopping comes first, so the file is read only once the recorder has finished with it.
        recorder.Stop();
        InputScript script;
        std::string error;
        EXPECT_TRUE(script.LoadFile(file.string(), error)) << error;
        return script;
    }
};

TEST_F(InputRecorderTest, WritesTheFirstFingersStrokesAsAScript) {
    recorder.Record(Kind::Move, {5, 5}, 0, 0.2f, 540);  // no finger down yet: nothing
    recorder.Record(Kind::Down, {10, 20}, 0, 0.5f, 540);
    recorder.Record(Kind::Down, {90, 90}, 1, 0.5f, 540);  // a second finger never digs
    recorder.Record(Kind::Move, {11, 21}, 0, 0.5167f, 540);
    recorder.Record(Kind::Move, {12, 22}, 0, 0.5167f, 540);  // one frame sees only the last
    recorder.Record(Kind::Move, {13.456f, 23}, 0, 0.5333f, 540);
    recorder.Record(Kind::Up, {}, 0, 0.55f, 540);
    recorder.Record(Kind::Up, {}, 0, 0.6f, 540);  // lifted already
    recorder.Record(Kind::Back, {}, 0, 1.0f, 540);

    InputScript played = Played();
    const auto& e = played.Events();
    // Nine calls leave five events: the early move, the second finger, the first of two moves at
    // 0.5167 and the repeated lift are dropped.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, Event::Kind::Down);
    EXPECT_EQ(e[0].position, (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(e[0].at, 0.5f);
    EXPECT_EQ(e[1].kind, Event::Kind::Move);
    EXPECT_EQ(e[1].position, (Vec2{12, 22}));
    // Rounded to 0.517, the event would come after the frame at 0.5167 and play one frame late.
    EXPECT_FLOAT_EQ(e[1].at, 0.516f);  // rounded down: due on the frame it was queued for
    // Positions keep two decimals, so 13.456 reads back as 13.46.
    EXPECT_EQ(e[2].position, (Vec2{13.46f, 23}));
    EXPECT_EQ(e[3].kind, Event::Kind::Up);
    EXPECT_EQ(e[4].kind, Event::Kind::Back);
    EXPECT_FLOAT_EQ(e[4].at, 1.0f);
}

TEST_F(InputRecorderTest, ACancelledTouchLiftsTheFingerAndAWideScreenIsScaledDown) {
    recorder.Record(Kind::Down, {1080, 200}, 0, 1.0f, 1080);
    recorder.Record(Kind::Cancel, {}, 0, 1.1f, 1080);
    InputScript played = Played();
    const auto& e = played.Events();
    ASSERT_EQ(e.size(), 2u);
    // The last argument of Record sets the scale: at 1080 both coordinates are halved, while at
    // 540 in the test above they stay as they are.
    EXPECT_EQ(e[0].position, (Vec2{540, 100}));
    EXPECT_EQ(e[1].kind, Event::Kind::Up);
}

TEST_F(InputRecorderTest, HearsWhatIsQueuedIntoTheEnginesInputUntilStopped) {
    engine.GetInput().QueueDown({100, 200});
    engine.GetInput().QueueUp();
    recorder.Stop();
    engine.GetInput().QueueDown({300, 400});
    // Stop has to take its callback out of the Input, or the down queued after it would still
    // reach the recorder.
    EXPECT_FALSE(engine.GetInput().onQueued);

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(file.string(), error)) << error;
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].position, (Vec2{100, 200}));
}

TEST(ScriptPlayerTest, FeedsEventsAsTheirTimeComesThroughItsConversion) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5 down 1 2\n0.6 move 3 4\n0.7 up\n", error)) << error;
    // The factor of ten makes a skipped or doubled conversion visible in the positions.
    ScriptPlayer player(script, [](Vec2 p) { return p * 10; });
    Input input;
    std::vector<Vec2> queued;
    input.onQueued = [&](Input::EventKind kind, Vec2 p, int) {
        // A lift is left out because only converted positions are compared.
        if (kind != Input::EventKind::Up) queued.push_back(p);
    };
    player.Feed(input, 0.4f);
    EXPECT_TRUE(queued.empty());
    // An event is due at its own time, not after it: feeding 0.6 delivers those at 0.5 and 0.6
    // together, in order, and leaves the lift at 0.7 waiting.
    player.Feed(input, 0.6f);
    EXPECT_EQ(queued, (std::vector<Vec2>{{10, 20}, {30, 40}}));
    EXPECT_FALSE(player.Finished());
    player.Feed(input, 0.7f);
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace sluice
