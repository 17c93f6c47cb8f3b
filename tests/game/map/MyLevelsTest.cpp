/*
 * Follows a player's own levels from the map: importing, listing, playing, deleting, making and
 * copying them, with real files in a data folder that belongs to the test. ThreeLevelsIn builds
 * the player, OpenMyLevels leads to the band, and a level is won by feeding the recorded solution
 * of a shipped level to Drive, with its times shifted to the moment the scene opened. Progress
 * takes a picture of the hundred levels' keys before and after, to prove that a player's own
 * levels leave them alone. Files are also read back through PlayerLevels or straight from disk, so
 * the checks do not rest on the screen alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameCalls.h"
#include "MapCalls.h"
#include "game/core/CustomLevel.h"
#include "game/core/PlayerLevels.h"
#include "game/editor/EditorSession.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/render/TextInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#ifndef SLUICE_ASSETS_DIR
// Used when the build defines no path. It is relative, so the tests then have to be run from the
// directory that holds assets.
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

// Number 5 with ".json" gives Levels/Level (5).json under the assets folder; the number is used as
// given, counted from one.
fs::path ShippedFile(int number, const char* extension) {
    return fs::path(SLUICE_ASSETS_DIR) / "Levels" /
           ("Level (" + std::to_string(number) + ")" + extension);
}

// Binary mode keeps the bytes as they are on disk, which matters because the text is compared
// whole and is also used to look up a level's stars. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder of this test's own, gone afterwards.
struct Folder {
    Folder() {
        // The process id separates test runs going on at the same time, and the counter separates
        // folders within one run.
        path = fs::temp_directory_path() /
               ("sluice-mylevels-map-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        // A process id can come round again, so whatever an earlier run left under this name is
        // cleared first; the level list has to start empty.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // A copy of a Folder would delete the same path when it ends, which is why helpers take it by
    // reference.
    ~Folder() { fs::remove_all(path); }
    fs::path path;
    static inline int count = 0;
};

// A player three levels in, two stars each, on a data folder of their own.
GameStart ThreeLevelsIn(const Folder& data) {
    // The star total agrees with the ratings written below: three levels at two stars each make 6.
    // No theme key is set, so only the first theme is open.
    std::map<std::string, int> keys = {{"totalLevelCount", 3}, {"starCount", 6}};
    for (int i = 0; i < 3; ++i) {
        keys["rating_level_" + std::to_string(i)] = 2;
        keys["status_level" + std::to_string(i)] = 1;
    }
    GameStart start = Player("", 2, keys);
    start.dataDir = data.path.string();
    return start;
}

// Every key the hundred levels' progress keeps, as the store holds it now.
std::map<std::string, int> Progress(GameTest& game) {
    std::map<std::string, int> out;
    // A key the store lacks is kept as -1, so comparing two of these maps also catches a key that
    // was newly written, even with the value 0.
    for (const char* key :
         {Gamedata::LevelKey, Gamedata::GameStartKey, Gamedata::StarCountKey, Gamedata::ThemeKey,
          Gamedata::TotalLevelCountKey, Gamedata::ReadyKey, Gamedata::HintADLevelKey,
          Gamedata::HintADWatchedKey, Gamedata::LevelSkipAdWatchedKey})
        out[key] = game.engine.GetStore().GetInt(key, -1);
    for (int i = 0; i < 100; ++i) {
        out[Gamedata::RatingKey(i)] = game.engine.GetStore().GetInt(Gamedata::RatingKey(i), -1);
        out[Gamedata::StatusKey(i)] = game.engine.GetStore().GetInt(Gamedata::StatusKey(i), -1);
    }
    return out;
}

// Feeds a script of timed input to the simulator. It returns void because ASSERT_TRUE needs that,
// and a failed assertion leaves only this function, not the test that called it.
void Drive(GameTest& game, const std::string& text) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    // Turns a button's name into a place on the screen when the script presses it. The lambda
    // holds the game by reference, so the script must not outlive the game.
    script.SetLocator([&game](const std::string& name, Vec2& at) {
        return game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at) != nullptr;
    });
    game.sim.UseScript(std::move(script));
}

// A shipped level's recorded solution, its times moved on to a scene that opened at `offset`.
std::string SolutionFrom(int number, float offset) {
    std::ifstream in(ShippedFile(number, ".solution"));
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines that start with # carry no input and are left out, since they have
        // no time to shift.
        if (line.empty() || line[0] == '#') continue;
        // The time ends at the first space, so each remaining line needs one; without it substr
        // would throw. With an offset of 2, a line that begins with 1.5 comes out beginning with
        // 3.5, and the rest, space included, is copied unchanged.
        size_t end = line.find(' ');
        out << std::stof(line.substr(0, end)) + offset << line.substr(end) << '\n';
    }
    return out.str();
}

// The map open and scrolled down to My levels, as a player gets there.
void OpenMyLevels(GameTest& game) {
    game.sim.Frames(2);
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));  // play starts
    ASSERT_TRUE(Press(game, "MapButton"));
    // Lets the map finish its own scroll to the player's band before the next button is looked
    // for, because a moving map does not treat taps as a resting one does. The second wait does
    // the same for the scroll to My levels.
    game.sim.Advance(1.2f);
    ASSERT_TRUE(Press(game, "ToMyLevels"));
    game.sim.Advance(1.2f);
}

// The tap gives the field the focus, the text goes into the input queue and the frame delivers it.
// The field is not emptied first, so a test that types into it again clears it with SetText.
void Type(GameTest& game, const std::string& field, const std::string& words) {
    game.sim.Tap(CenterOnScreen(game, field));
    TextInput::PushText(words);
    game.sim.Frames(1);
}

// Rows count from one. A missing row or label gives an empty string, so a comparison fails with a
// readable message and no null node is read.
std::string RowName(GameTest& game, int row) {
    Node* n = game.Find("MyLevel" + std::to_string(row));
    Node* name = n ? n->FindChild("Name") : nullptr;
    return name ? name->GetComponent<Text>()->GetText() : "";
}

std::string RowStars(GameTest& game, int row) {
    Node* n = game.Find("MyLevel" + std::to_string(row));
    Node* stars = n ? n->FindChild("Stars") : nullptr;
    return stars ? stars->GetComponent<Image>()->sprite : "";
}

// Import, list, play, win: the best stars show on the band and nothing of the hundred levels'
// progress moves.
TEST(MyLevelsTest, AnImportedLevelIsListedPlayedWonAndItsStarsKeptApart) {
    // Declared before the game so that it is destroyed after it: the folder must still exist while
    // the game shuts down.
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    OpenMyLevels(game);
    EXPECT_TRUE(game.Shown("Empty"));
    EXPECT_FALSE(game.Shown("MyLevel1"));

    Type(game, "ImportPath", ShippedFile(1, ".json").string());
    ASSERT_TRUE(Press(game, "Import"));
    game.sim.Frames(2);
    ASSERT_TRUE(game.Shown("MyLevel1"));
    EXPECT_FALSE(game.Shown("Empty"));
    EXPECT_EQ(RowName(game, 1), "dig a path");
    EXPECT_EQ(RowStars(game, 1), "map_stars_0");
    // Taken after the import, so the comparison at the end covers playing, winning and coming
    // back.
    auto before = Progress(game);

    ASSERT_TRUE(Press(game, "MyLevel1"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return CustomLevel::Playing(game.engine); }, 1));
    // Read as soon as the level is open and before the two frames below, because the recorded
    // times count from the opening of the scene.
    float opened = game.engine.GetTime().unscaledTime;
    game.sim.Frames(2);
    Drive(game, SolutionFrom(1, opened));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 60));
    EXPECT_EQ(game.Summary()["result"], "won");
    EXPECT_EQ(game.Summary()["rating"], 3);
    EXPECT_EQ(game.Summary()["required"], 30) << "the count of the level's own file";

    float now = game.engine.GetTime().unscaledTime;
    // Script times are absolute, so the press is set 0.3 seconds ahead of the present: at 12
    // seconds the line reads "12.300000 press Next".
    Drive(game, std::to_string(now + 0.3f) + " press Next\n");
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return !CustomLevel::Playing(game.engine) && game.Shown("MyLevel1"); }, 5));
    game.sim.Advance(1.2f);
    EXPECT_EQ(game.Summary()["panel"], "map");
    EXPECT_EQ(RowStars(game, 1), "map_stars_3");
    EXPECT_TRUE(Press(game, "MyLevel1")) << "back on the band, in view";
    EXPECT_EQ(Progress(game), before) << "star total, themes and ratings untouched";
    PlayerLevels levels(game.engine);
    // The best stars are looked up by the level's text, not by a file name, so the shipped
    // original finds the stars won on its imported copy.
    EXPECT_EQ(levels.BestStars(ReadAll(ShippedFile(1, ".json"))), 3);
}

TEST(MyLevelsTest, DeletingAsksFirstAndKeepLeavesTheFile) {
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    std::string saved;
    // Save answers with an empty string when it succeeds and puts the file's name into saved,
    // which gives the path checked below.
    ASSERT_EQ(PlayerLevels(game.engine).Save(ReadAll(ShippedFile(5, ".json")), "", saved), "");
    fs::path file = data.path / "levels" / saved;
    OpenMyLevels(game);
    ASSERT_TRUE(game.Shown("MyLevel1"));

    ASSERT_TRUE(Press(game, "MyLevel1Delete"));
    game.sim.Frames(1);
    EXPECT_TRUE(game.Shown("DeletePanel"));
    EXPECT_TRUE(fs::exists(file)) << "nothing goes before the answer";
    // Press finds only a button that can really be tapped, so false shows that the panel covers
    // the row beneath it.
    EXPECT_FALSE(Press(game, "MyLevel1")) << "the question stands over the band";
    ASSERT_TRUE(Press(game, "DeleteNo"));
    game.sim.Frames(1);
    EXPECT_FALSE(game.Shown("DeletePanel"));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(game.Shown("MyLevel1"));

    ASSERT_TRUE(Press(game, "MyLevel1Delete"));
    ASSERT_TRUE(Press(game, "DeleteYes"));
    game.sim.Frames(1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(game.Shown("MyLevel1"));
    EXPECT_TRUE(game.Shown("Empty"));
}

TEST(MyLevelsTest, ADamagedFileIsShownAsSuchAndNeitherPlaysNorGoes) {
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    fs::create_directories(data.path / "levels");
    // The first 200 characters of a real level begin as proper JSON but break off before the end,
    // like a file whose writing was cut short.
    std::string torn = ReadAll(ShippedFile(7, ".json")).substr(0, 200);
    std::ofstream(data.path / "levels" / "torn.json") << torn;
    // Starts before the map is opened, so that the line about the damaged file is caught when the
    // list is read.
    LogCapture log;
    OpenMyLevels(game);
    bool said = false;
    for (const auto& line : log.Lines())
        said |= line.text.find("torn.json' is damaged and is left as it is") != std::string::npos;
    EXPECT_TRUE(said) << "the log says which file";
    ASSERT_TRUE(game.Shown("MyLevel1"));
    EXPECT_EQ(RowName(game, 1), "torn");
    EXPECT_FALSE(game.Find("MyLevel1")->FindChild("Stars")->IsActiveSelf());
    EXPECT_TRUE(game.Find("MyLevel1")->FindChild("Damaged")->IsActiveSelf());
    EXPECT_FALSE(Press(game, "MyLevel1"));
    EXPECT_FALSE(Press(game, "MyLevel1Delete"));
    EXPECT_FALSE(CustomLevel::Playing(game.engine));
    // The whole text is compared, so rewriting or mending the file would fail here as much as
    // deleting it.
    EXPECT_EQ(ReadAll(data.path / "levels" / "torn.json"), torn);
}

TEST(MyLevelsTest, MakeOpensTheEditorOnAnOpenThemeAndItsSaveLandsInMyLevels) {
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    OpenMyLevels(game);
    ASSERT_TRUE(Press(game, "Make"));
    game.sim.Frames(1);
    EXPECT_TRUE(game.Shown("MakePanel"));
    EXPECT_FALSE(Press(game, "MakeTheme2")) << "the desert is not open yet";
    ASSERT_TRUE(Press(game, "MakeTheme1"));
    // Waits for the session and for the Save button, since the next step presses that button and
    // the session alone does not prove it is there.
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return EditorSession::Of(game.engine) != nullptr && game.Find("Save") != nullptr; },
        2));
    game.sim.Frames(2);
    ASSERT_TRUE(Press(game, "Save"));
    game.sim.Frames(2);
    auto list = PlayerLevels(game.engine).List();
    ASSERT_EQ(list.size(), 1u);
    // The button names count themes from one and the stored value from zero, so MakeTheme1 makes a
    // level of theme 0.
    EXPECT_EQ(list[0].theme, 0);
    ASSERT_TRUE(Press(game, "Save")) << "a second save writes over the first";
    game.sim.Frames(2);
    // The list still holds one level, so the editor kept writing to the file of its first save and
    // did not add another.
    EXPECT_EQ(PlayerLevels(game.engine).List().size(), 1u);

    ASSERT_TRUE(Press(game, "Back"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("MyLevel1"); }, 3));
    game.sim.Advance(1.2f);
    EXPECT_EQ(game.Summary()["panel"], "map");
    EXPECT_TRUE(Press(game, "MyLevel1Edit")) << "the band in view again";
}

TEST(MyLevelsTest, ACopyNeedsANumberOfTheHundred) {
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    OpenMyLevels(game);
    ASSERT_TRUE(Press(game, "Make"));
    game.sim.Frames(1);
    // 0 and 101 lie just outside the range of 1 to 100, and x is no number at all.
    for (const char* typed : {"0", "101", "x"}) {
        SCOPED_TRACE(typed);
        Node* field = game.Find("CopyNumber");
        ASSERT_NE(field, nullptr);
        // Clears what the previous round typed; otherwise 101 would be added to the 0 already
        // there.
        field->GetComponent<InputField>()->SetText("");
        Type(game, "CopyNumber", typed);
        ASSERT_TRUE(Press(game, "Copy"));
        game.sim.Frames(1);
        EXPECT_TRUE(game.Shown("MakePanel"));
        EXPECT_EQ(EditorSession::Of(game.engine), nullptr);
    }
    game.Find("CopyNumber")->GetComponent<InputField>()->SetText("");
    Type(game, "CopyNumber", "12");
    ASSERT_TRUE(Press(game, "Copy"));
    ASSERT_TRUE(
        game.sim.AdvanceUntil([&] { return EditorSession::Of(game.engine) != nullptr; }, 2));
}

}  // namespace
}  // namespace sluice::test

namespace sluice::test {
namespace {

// Plays the level the game scene just opened by shipped level `number`'s recorded solution, to
// its completed panel; the rating won.
int WinBySolution(GameTest& game, int number) {
    // Call this right after the level has opened: the present time is taken as the start of the
    // recorded solution, and a late call would shift every input.
    float opened = game.engine.GetTime().unscaledTime;
    game.sim.Frames(2);
    Drive(game, SolutionFrom(number, opened));
    // -1 stands for a level that did not complete within 60 seconds or a summary without a rating,
    // and neither can pass for a real rating.
    if (!game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 60))
        return -1;
    return game.Summary().value("rating", -1);
}

// A player's whole road with a level of their own: Make, a copy of level 1 in the editor, a
// try won, saved, back on the map, found on the band and played again by the game's rules.
TEST(MyLevelsTest, AMadeLevelIsProvenSavedFoundOnTheMapAndPlayedAgain) {
    Folder data;
    GameTest game(ThreeLevelsIn(data));
    OpenMyLevels(game);
    // Taken before anything is made, so the comparison at the end spans the copy, the try, the
    // save and the second win.
    auto before = Progress(game);
    ASSERT_TRUE(Press(game, "Make"));
    game.sim.Frames(1);
    Type(game, "CopyNumber", "1");
    ASSERT_TRUE(Press(game, "Copy"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Find("Try") != nullptr; }, 2));
    game.sim.Frames(2);

    ASSERT_TRUE(Press(game, "Try"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return CustomLevel::Playing(game.engine); }, 2));
    // The copy has not been edited, so the solution recorded for level 1 still wins it with three
    // stars.
    EXPECT_EQ(WinBySolution(game, 1), 3);
    float now = game.engine.GetTime().unscaledTime;
    Drive(game, std::to_string(now + 0.3f) + " press Next\n");
    // After a try, Next leads back to the editor and not to the map, which is why Save is awaited
    // here and MyLevel1 after the later win.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Find("Save") != nullptr; }, 5));
    game.sim.Frames(2);
    // The won try is what marks the level as proven, so this is checked before the save that has
    // to carry the proof into the file.
    ASSERT_TRUE(EditorSession::Of(game.engine)->Made().proven);
    ASSERT_TRUE(Press(game, "Save"));
    game.sim.Frames(2);
    ASSERT_TRUE(Press(game, "Back"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("MyLevel1"); }, 3));
    game.sim.Advance(1.2f);
    EXPECT_EQ(RowName(game, 1), "dig a path");
    auto list = PlayerLevels(game.engine).List();
    ASSERT_EQ(list.size(), 1u);
    std::string text;
    // Load reports success with an empty string and fills text, where the solution list shows that
    // the proof was written out and not merely kept in memory.
    ASSERT_EQ(PlayerLevels(game.engine).Load(list[0].file, text), "");
    EXPECT_NE(text.find("\"solution\": ["), std::string::npos) << "saved with its proof";

    ASSERT_TRUE(Press(game, "MyLevel1"));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return CustomLevel::Playing(game.engine); }, 2));
    EXPECT_EQ(WinBySolution(game, 1), 3);
    now = game.engine.GetTime().unscaledTime;
    Drive(game, std::to_string(now + 0.3f) + " press Next\n");
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return !CustomLevel::Playing(game.engine) && game.Shown("MyLevel1"); }, 5));
    EXPECT_EQ(RowStars(game, 1), "map_stars_3");
    EXPECT_EQ(Progress(game), before);
}

}  // namespace
}  // namespace sluice::test
