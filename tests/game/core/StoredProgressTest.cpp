#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/GameComponents.h"
#include "game/core/Gamedata.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Script.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

int LinesWith(const LogCapture& capture, const std::string& words) {
    int n = 0;
    for (const auto& line : capture.Lines()) n += line.text.find(words) != std::string::npos;
    return n;
}

// A data folder of this test's own, with a store written beforehand.
class StoredProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("sluice_progress_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteStore(const std::map<std::string, int>& values) {
        auto store = KeyValueStore::Open((folder / "sluice.db").string());
        for (auto& [key, value] : values) store->SetInt(key, value);
    }
    int Stored(const std::string& key) {
        return KeyValueStore::Open((folder / "sluice.db").string())->GetInt(key, -1);
    }
    EngineConfig Config() {
        EngineConfig config;
        config.dataDir = folder.string();
        return config;
    }
    GameStart Start(int levelIndex = 0) {
        GameStart start = StartOn("tags", levelIndex);
        start.dataDir = folder.string();
        return start;
    }

    fs::path folder;
};

struct NonsenseCase {
    const char* key;
    int stored;
    int reads;
};

// What a damaged or hand-edited store may hold, and what the game reads instead.
TEST_F(StoredProgressTest, StoredValuesOutsideTheirMeaningAreClampedWithALine) {
    const NonsenseCase cases[] = {
        {"rating_level_3", -3, 0},
        {"rating_level_4", 1000, 3},
        {"rating_level_5", INT_MAX, 3},
        {"status_level2", 7, 1},
        {"theme", 999999, 9},
        {"totalLevelCount", -5, 0},
        {"Level", -1, 0},
        {"HintADLevel", INT_MIN, 0},
        {"starCount", -2147483634, 0},
        {"starCount", INT_MAX, 300},
        {"totalLevelCount", INT_MAX, 99},
        {"Level", INT_MAX, 100},
    };
    for (const NonsenseCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        fs::remove_all(folder);
        WriteStore({{"gameStart", 1}, {c.key, c.stored}});
        LogCapture capture;
        {
            auto engine = MakeDesktopGame(Config());
            EXPECT_EQ(engine->GetStore().GetInt(c.key, -1), c.reads);
            EXPECT_EQ(LinesWith(capture, "Stored \"" + std::string(c.key) + "\" is " +
                                             std::to_string(c.stored) + ","),
                      1);
        }
        EXPECT_EQ(Stored(c.key), c.reads) << "written back, so the line is said once";
    }
}

// A store that lost its "gameStart" row (a damaged page) but kept its ratings: the new-game
// reset of the first frame must not write 0 over them.
TEST_F(StoredProgressTest, SalvagedRatingsSurviveAMissingGameStart) {
    WriteStore({{"rating_level_0", 3},
                {"rating_level_1", 2},
                {"status_level0", 1},
                {"totalLevelCount", 2},
                {"Level", 1}});
    LogCapture capture;
    {
        GameTest game(Start(1));
        game.sim.Frames(3);
        EXPECT_TRUE(Gamedata::IsGameStarted());
        EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_0"), 3);
    }
    EXPECT_EQ(LinesWith(capture, "\"gameStart\" is not 1"), 1);
    EXPECT_EQ(Stored("rating_level_0"), 3);
    EXPECT_EQ(Stored("rating_level_1"), 2);
    EXPECT_EQ(Stored("status_level0"), 1);
}

// A fresh store still gets its new-game reset.
TEST_F(StoredProgressTest, AFreshStoreIsNotMarkedStarted) {
    WriteStore({{"Level", 0}});
    LogCapture capture;
    GameTest game(Start());
    game.sim.Frames(3);
    EXPECT_FALSE(Gamedata::IsGameStarted());
    EXPECT_EQ(LinesWith(capture, "gameStart"), 0);
}

// The total counts existing levels only and each rating as the stars it can be, whatever the
// session wrote: no endless loop, no overflow.
TEST_F(StoredProgressTest, TheStarTotalStaysBoundedWhateverTheCounters) {
    GameTest game(StartOn("tags", 0, {{"gameStart", 1}}));
    game.sim.Frames(2);
    CallInFrame(game, [] {
        Gamedata::SetTotalUnlockLevelCount(INT_MAX);
        for (int i = 0; i < 100; ++i) Gamedata::SetRatingLevel(Gamedata::RatingKey(i), INT_MAX);
        TruckManager::instance->IncrementStarCount();
    });
    EXPECT_EQ(Gamedata::GetStarCount(), 300);
}

// Two windows on one data folder: the second says on screen and in the log that it saves
// nothing, and the first one's progress stays as the first one left it.
TEST_F(StoredProgressTest, ASecondWindowOnTheFolderSavesNothingAndSaysSo) {
    WriteStore({{"gameStart", 1}});
    auto first = MakeDesktopGame(Config());
    first->GetStore().SetInt("rating_level_6", 3);
    first->GetStore().SetInt("Level", 7);
    first->GetStore().Commit();
    {
        LogCapture capture;
        GameTest second(Start(6));
        EXPECT_EQ(LinesWith(capture, "in use by another game"), 1);
        Node* notice = nullptr;
        second.engine.GetPersistentScene().ForEachNode([&](Node& n) {
            if (n.name == "SavingNotice") notice = &n;
        });
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->IsActiveInHierarchy());
        std::string words;
        second.engine.GetPersistentScene().ForEachNode([&](Node& n) {
            if (auto* text = n.GetComponent<Text>()) words += text->text;
        });
        EXPECT_NE(words.find("not saved"), std::string::npos) << words;
        EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_6"), 3);
        CallInFrame(second, [] {
            Gamedata::SetRatingLevel("rating_level_6", 2);
            Gamedata::SetLevelIndex(6);
        });
        second.sim.Frames(2);
    }
    first.reset();
    EXPECT_EQ(Stored("rating_level_6"), 3);
    EXPECT_EQ(Stored("Level"), 7);
}

// The second window takes the save file once the first has closed: the strip goes, the log says
// so, the level it shows stays, and its win from then on is saved over the first's progress
// without lowering any of it.
TEST_F(StoredProgressTest, ASecondWindowSavesOnceTheFirstHasClosed) {
    const std::string path = (folder / "sluice.db").string();
    auto first = KeyValueStore::Open(path);
    const std::map<std::string, int> before = {
        {"gameStart", 1},      {"Level", 4},          {"totalLevelCount", 4}, {"rating_level_0", 1},
        {"rating_level_1", 2}, {"rating_level_2", 3}, {"rating_level_3", 1},  {"status_level0", 1},
        {"status_level1", 1},  {"status_level2", 1},  {"status_level3", 1},   {"starCount", 7}};
    for (auto& [key, value] : before) first->SetInt(key, value);
    first->Commit();

    LogCapture capture;
    GameStart start;  // the shipped level 1, whose solution wins three stars
    start.dataDir = folder.string();
    GameTest second(start);
    auto noticeShown = [&] {
        bool shown = false;
        second.engine.GetPersistentScene().ForEachNode([&](Node& n) {
            shown = shown || (n.name == "SavingNotice" && n.IsActiveInHierarchy());
        });
        return shown;
    };
    ASSERT_TRUE(noticeShown());
    InputScript solution;
    std::string error;
    ASSERT_TRUE(solution.LoadFile(
        (fs::path(GameAssetsDir()) / "Levels" / "Level (1).solution").string(), error))
        << error;
    second.sim.UseScript(solution);

    // The first window wins level 5 while the second plays, then closes.
    first->SetInt("rating_level_4", 3);
    first->SetInt("status_level4", 1);
    first->SetInt("totalLevelCount", 5);
    first->SetInt("Level", 5);
    first->SetInt("starCount", 10);
    first->Commit();
    second.sim.Advance(3);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(LinesWith(capture, "is free again"), 0);
    first.reset();
    second.sim.Advance(2.5f);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(LinesWith(capture, "is free again"), 1);
    EXPECT_TRUE(second.engine.GetStore().CanSave());
    EXPECT_EQ(Gamedata::GetTotalUnlockLevelCount(), 5);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);

    auto* truck = second.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(second.sim.AdvanceUntil([&] { return !truck->isLevelNotCompleted; }, 60));
    ASSERT_TRUE(
        second.sim.AdvanceUntil([&] { return second.Summary()["panel"] == "completed"; }, 30));
    second.sim.Frames(2);
    EXPECT_EQ(Stored("rating_level_0"), 3);
    EXPECT_EQ(Stored("rating_level_4"), 3);
    EXPECT_EQ(Stored("totalLevelCount"), 5);
    EXPECT_EQ(Stored("status_level4"), 1);
    EXPECT_EQ(Stored("starCount"), 3 + 2 + 3 + 1 + 3);
    EXPECT_EQ(Stored("Level"), 0);
}

}  // namespace
}  // namespace sluice::test
