/*
 * Checks the saved-data accessors from both sides: what a getter or setter does, and what the
 * store itself then holds. Gamedata is static and works on whichever store was bound last, so the
 * fixture binds one before each test and unbinds it afterwards. The accessors that follow one
 * pattern are rows of two tables, and the parameterised suites run the same checks on each row.
 * Per-level keys, switching stores and running with no store bound have tests of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/Gamedata.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {
namespace {

class GamedataTest : public ::testing::Test {
  protected:
    // The store member is built with the fixture, before SetUp runs, so there is already something
    // to bind.
    void SetUp() override { Gamedata::Bind(store.get()); }
    // Runs before the fixture's members are destroyed, so Gamedata is not left pointing at a dead
    // store.
    void TearDown() override { Gamedata::Bind(nullptr); }

    // GoogleTest builds a new fixture for each test, so each opens its own store. The absent-key
    // tests need it to start without the keys they read.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open("");
};

struct BoolCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* key;
    // What the getter gives while the key is not stored: true for sound, music and vibration,
    // false for the others.
    bool absent;
    bool (*get)();
    void (*set)(bool);
};

// The keys are the saved format and do not always match the accessor: IsVibrationPlaying lives
// under "isVibrating". A key changed in the game would leave the value already saved under the old
// one unread.
const BoolCase boolCases[] = {
    {"IsGameStarted", "gameStart", false, Gamedata::IsGameStarted, Gamedata::SetIsGameStarted},
    {"IsThemeReadyToUnlock", "ready", false, Gamedata::IsThemeReadyToUnlock,
     Gamedata::SetIsThemeReadyToUnlock},
    {"AppOpen", "AppOpen", false, Gamedata::AppOpen, Gamedata::SetAppOpen},
    {"IsSoundPlaying", "isSoundPlaying", true, Gamedata::IsSoundPlaying,
     Gamedata::SetIsSoundPlaying},
    {"IsMusicPlaying", "isMusicPlaying", true, Gamedata::IsMusicPlaying,
     Gamedata::SetIsMusicPlaying},
    {"IsVibrationPlaying", "isVibrating", true, Gamedata::IsVibrationPlaying,
     Gamedata::SetIsVibrationPlaying},
    {"HintADWatched", "HintADWatched", false, Gamedata::HintADWatched, Gamedata::SetHintADWatched},
    {"LevelSkipAdWatched", "LevelSkipAdWatched", false, Gamedata::LevelSkipAdWatched,
     Gamedata::SetLevelSkipAdWatched},
    {"PlayerOverrideStatus", "PlayerStatus", false, Gamedata::PlayerOverrideStatus,
     Gamedata::SetPlayerOverrideStatus},
};

class GamedataBoolTest : public GamedataTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(GamedataBoolTest, AbsentReadsItsDefaultWithoutWriting) {
    EXPECT_EQ(GetParam().get(), GetParam().absent);
    // Looked at after the read, so a getter that saved its own default would be caught.
    EXPECT_FALSE(store->HasKey(GetParam().key));
}

TEST_P(GamedataBoolTest, WritesOneAndZeroUnderItsKey) {
    GetParam().set(true);
    // The fallback of -1 is neither value a setter writes, so a write that never happened cannot
    // pass for a stored 0.
    EXPECT_EQ(store->GetInt(GetParam().key, -1), 1);
    EXPECT_TRUE(GetParam().get());
    GetParam().set(false);
    EXPECT_EQ(store->GetInt(GetParam().key, -1), 0);
    EXPECT_FALSE(GetParam().get());
}

TEST_P(GamedataBoolTest, OnlyAStoredOneReadsTrue) {
    // This holds for the rows that default to true as well: the default stands in for an absent
    // key, not for an odd value, so a stored 2 turns sound off.
    for (int stored : {2, -1, 0, 100}) {
        store->SetInt(GetParam().key, stored);
        EXPECT_FALSE(GetParam().get()) << "stored " << stored;
    }
    store->SetInt(GetParam().key, 1);
    EXPECT_TRUE(GetParam().get());
}

INSTANTIATE_TEST_SUITE_P(Properties, GamedataBoolTest, ::testing::ValuesIn(boolCases),
                         [](const ::testing::TestParamInfo<BoolCase>& info) {
                             return info.param.name;
                         });

// There is no column for the absent value, because the int accessors in this table all read 0
// then.
struct IntCase {
    const char* name;
    const char* key;
    int (*get)();
    void (*set)(int);
};

const IntCase intCases[] = {
    {"LevelIndex", "Level", Gamedata::GetLevelIndex, Gamedata::SetLevelIndex},
    {"StarCount", "starCount", Gamedata::GetStarCount, Gamedata::SetStarCount},
    {"TotalUnlockedTheme", "theme", Gamedata::GetTotalUnlockedTheme,
     Gamedata::SetTotalUnlockedTheme},
    {"TotalUnlockLevelCount", "totalLevelCount", Gamedata::GetTotalUnlockLevelCount,
     Gamedata::SetTotalUnlockLevelCount},
    {"HintADLevelIndex", "HintADLevel", Gamedata::GeHintADtLevelIndex,
     Gamedata::SetHintADLevelIndex},
    {"PlayerGQ", "PlayerGQ", Gamedata::GetPlayerGQ, Gamedata::SetPlayerGQ},
};

class GamedataIntTest : public GamedataTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GamedataIntTest, AbsentReadsZeroAndValuesGoUnderItsKeyUnchecked) {
    EXPECT_EQ(GetParam().get(), 0);
    EXPECT_FALSE(store->HasKey(GetParam().key));
    // No range checks: an index past the last level is stored as given.
    for (int value : {7, 250, -3}) {
        GetParam().set(value);
        // None of the three values is the fallback 0, so a missing write or a wrong key shows
        // here.
        EXPECT_EQ(store->GetInt(GetParam().key, 0), value);
        EXPECT_EQ(GetParam().get(), value);
    }
}

INSTANTIATE_TEST_SUITE_P(Accessors, GamedataIntTest, ::testing::ValuesIn(intCases),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             return info.param.name;
                         });

TEST_F(GamedataTest, PerLevelKeysArePrefixAndPlainIndex) {
    // The two patterns differ: the rating key has an underscore before the number and the status
    // key has none. The index is not padded, so 7 gives "rating_level_7".
    EXPECT_EQ(Gamedata::RatingKey(10), "rating_level_10");
    EXPECT_EQ(Gamedata::StatusKey(10), "status_level10");
    EXPECT_EQ(Gamedata::RatingKey(7), "rating_level_7");
    EXPECT_EQ(Gamedata::StatusKey(0), "status_level0");
    EXPECT_EQ(Gamedata::StatusKey(99), "status_level99");
}

TEST_F(GamedataTest, PerLevelValuesUseTheGivenKey) {
    // These accessors take the whole key and not a level index; the caller builds it with
    // RatingKey or StatusKey.
    Gamedata::SetRatingLevel(Gamedata::RatingKey(10), 3);
    Gamedata::SetLevelStatus(Gamedata::StatusKey(10), 1);
    EXPECT_EQ(store->GetInt("rating_level_10", 0), 3);
    EXPECT_EQ(store->GetInt("status_level10", 0), 1);
    EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_10"), 3);
    EXPECT_EQ(Gamedata::GetLevelStatus("status_level10"), 1);
    // Level 1 is a different level from level 10.
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(1)), 0);
}

TEST_F(GamedataTest, UnreachedLevelsReadZeroWithoutBeingWritten) {
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(42)), 0);
    EXPECT_EQ(Gamedata::GetLevelStatus(Gamedata::StatusKey(42)), 0);
    EXPECT_FALSE(store->HasKey("rating_level_42"));
    EXPECT_FALSE(store->HasKey("status_level42"));
}

// Nothing is cached: a value written behind Gamedata's back is what the next read gives.
TEST_F(GamedataTest, ReadsTheStoreEveryTime) {
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
    store->SetInt("Level", 5);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 5);
    EXPECT_FALSE(Gamedata::IsGameStarted());
    store->SetInt("gameStart", 1);
    EXPECT_TRUE(Gamedata::IsGameStarted());

    // Binding a second store switches the reads at once: the level goes from the first store's 5
    // to this one's 9.
    auto other = KeyValueStore::Open("");
    other->SetInt("Level", 9);
    Gamedata::Bind(other.get());
    EXPECT_EQ(Gamedata::GetLevelIndex(), 9);
}

TEST_F(GamedataTest, FirstOpenKeyIsNamedForTheAdvertisingStartUp) {
    EXPECT_STREQ(Gamedata::IsFirstOpenKey, "IsFirstOpen");
}

TEST(GamedataUnboundTest, GivesDefaultsDoesNothingAndSaysSoOnce) {
    // Unbound before the capture starts, so the count below covers only the accessor calls.
    Gamedata::Bind(nullptr);
    LogCapture capture;
    Gamedata::SetLevelIndex(4);
    Gamedata::SetIsGameStarted(true);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
    EXPECT_FALSE(Gamedata::IsGameStarted());
    EXPECT_TRUE(Gamedata::IsSoundPlaying());
    // Two setters and three getters ran without a store, yet they share a single error line.
    // ASSERT is needed because the next line reads the first entry.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Log::Level::Error);

    // Binding again and then losing the store is worth saying again.
    auto store = KeyValueStore::Open("");
    Gamedata::Bind(store.get());
    // The 4 set while unbound was dropped, not held back for the next store.
    EXPECT_EQ(Gamedata::GetLevelIndex(), 0);
    EXPECT_FALSE(store->HasKey("Level"));
    Gamedata::Bind(nullptr);
    // Called only for the error line it causes; the second Bind(nullptr) has made the message due
    // again.
    Gamedata::GetLevelIndex();
    EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
}  // namespace sluice
