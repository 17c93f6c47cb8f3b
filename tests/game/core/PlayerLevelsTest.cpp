/*
 * Checks the player's own level files end to end on real folders: saving, listing, loading,
 * export, import, deletion and best stars. Each test makes a temporary data folder, starts a game
 * on it and works through PlayerLevels, whose calls return an empty string on success and
 * otherwise one line saying why not. Results are compared byte for byte with files read straight
 * from disk. The last two groups of risk, a second game on the same folder and a kill in mid-save,
 * use two engines and a forked process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/DesktopServices.h"
#include "game/core/Gamedata.h"
#include "game/core/PlayerLevels.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

#ifndef SLUICE_ASSETS_DIR
// Used when the build names no assets folder; the tests must then run from the directory that
// holds it.
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so line ends stay as stored and comparisons are exact. A file that can't be
// opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before any caller reads the file. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Numbers are those in the file names, counted from one: Shipped(23) reads "Level (23).json".
std::string Shipped(int number) {
    return ReadAll(fs::path(SLUICE_ASSETS_DIR) / "Levels" /
                   ("Level (" + std::to_string(number) + ").json"));
}

// Only lines of level Error count; the same words in a milder line don't.
bool SaidError(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

// A data folder of this test's own, gone afterwards.
class Folder {
  public:
    Folder() {
        // The process id keeps test programs running side by side apart, and the count separates
        // folders within one program. A leftover under the same name is cleared before use.
        path = fs::temp_directory_path() /
               ("sluice-mylevels-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Declare a Folder before the engine that uses it: locals are destroyed in reverse order, so
    // the game shuts down before its folder is removed.
    ~Folder() { fs::remove_all(path); }
    fs::path path;

  private:
    static inline int count = 0;
};

// The caller owns the game. While it lives it holds the lock on the store in this folder, so a
// second one on the same folder can read but not save.
std::unique_ptr<Engine> GameOn(const fs::path& data) {
    EngineConfig config;
    config.dataDir = data.string();
    PlatformSettings platform;
    platform.ads.instant = true;
    return MakeDesktopGame(config, platform);
}

// Every file of the levels folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& data) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // Before the first save there may be no levels folder, which counts as an empty snapshot. The
    // error code form keeps a failed lookup from throwing.
    if (!fs::is_directory(data / "levels", ec)) return out;
    for (const auto& f : fs::directory_iterator(data / "levels"))
        out[f.path().filename().string()] = ReadAll(f.path());
    return out;
}

TEST(PlayerLevelsTest, ASavedLevelIsListedWithItsNameAndThemeAndLoadsByteForByte) {
    Folder data;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    std::string text = Shipped(23), saved;
    // An empty second argument asks for a new file, whose name comes back in saved. Passing an
    // existing name replaces that file, as the kill test does.
    ASSERT_EQ(levels.Save(text, "", saved), "");
    auto list = levels.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].file, saved);
    EXPECT_FALSE(list[0].damaged);
    EXPECT_EQ(list[0].theme, 2);
    EXPECT_EQ(list[0].best, 0);
    std::string back;
    ASSERT_EQ(levels.Load(saved, back), "");
    EXPECT_EQ(back, text);

    // Saved again under the same name: a second file, the first untouched.
    std::string second;
    ASSERT_EQ(levels.Save(text, "", second), "");
    EXPECT_NE(second, saved);
    EXPECT_EQ(levels.List().size(), 2u);
    EXPECT_EQ(ReadAll(data.path / "levels" / saved), text);
}

TEST(PlayerLevelsTest, ExportThenImportGivesTheSameBytes) {
    Folder data, out;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    std::string text = Shipped(57), saved, written, imported;
    ASSERT_EQ(levels.Save(text, "", saved), "");
    // The target is given without an extension, so the file is read back through the path that
    // Export reports.
    ASSERT_EQ(levels.Export(saved, (out.path / "shared").string(), written), "");
    EXPECT_EQ(ReadAll(written), text);

    // The import goes to a second game on a folder of its own, so the level can only have come
    // from the exported file.
    Folder other;
    auto friendGame = GameOn(other.path);
    PlayerLevels friends(*friendGame);
    ASSERT_EQ(friends.Import(written, imported), "");
    EXPECT_EQ(ReadAll(other.path / "levels" / imported), text);
}

TEST(PlayerLevelsTest, EachKindOfBadImportSaysWhyInOneLineAndChangesNothing) {
    Folder data, files;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    std::string saved;
    ASSERT_EQ(levels.Save(Shipped(1), "", saved), "");
    auto before = Snapshot(data.path);

    std::string level = Shipped(4);
    std::string outOfBounds = level;
    // Replaces the 12 characters of the key and hands the old value to a new key: "required": 120
    // would become "required": -5, "x": 120. The text stays valid JSON and only the number is out
    // of range.
    outOfBounds.replace(outOfBounds.find("\"required\": "), 12, "\"required\": -5, \"x\": ");
    WriteAll(files.path / "cut.json", level.substr(0, level.size() / 2));
    WriteAll(files.path / "scene.json",
             ReadAll(fs::path(SLUICE_ASSETS_DIR) / "Scenes" / "Scene 0.json"));
    WriteAll(files.path / "list.json", "[1, 2, 3]\n");
    // The length is passed because the bytes include zeros, at which a plain string would stop.
    WriteAll(files.path / "photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0", 12));
    WriteAll(files.path / "empty.json", "");
    WriteAll(files.path / "odd.json", outOfBounds);
    // The closing brace and line end are cut off, a full limit's worth of spaces goes in, and the
    // brace comes back. The JSON is still whole, so size is the only fault, and it is over the
    // limit by the level's own length.
    WriteAll(files.path / "huge.json", level.substr(0, level.size() - 2) +
                                           std::string(PlayerLevels::kMaxFileBytes, ' ') + "}\n");
    std::string piece = level;
    // A piece whose value is out of the bounds its field declares: only the build finds it.
    piece.replace(piece.find("\"items\": ["), 10,
                  "\"items\": [\n  {\"node\": {\"name\": \"Far\", \"components\": [{\"type\": "
                  "\"MeshRenderer\", \"sortingOrder\": 99999999}]}},");
    WriteAll(files.path / "piece.json", piece);
    // A plain open for reading on a pipe without a writer waits forever, and /dev/zero below never
    // ends, so the kind of file has to be known before its contents are read.
    mkfifo((files.path / "pipe.json").c_str(), 0644);
    fs::create_directories(files.path / "folder.json");

    struct Case {
        std::string file;
        // Only a part of the expected message, so the path or the line number around it may vary.
        std::string says;
    };
    const Case cases[] = {
        {(files.path / "cut.json").string(), "not valid JSON at line"},
        {(files.path / "scene.json").string(), "not a Sluice level"},
        {(files.path / "list.json").string(), "not a Sluice level"},
        {(files.path / "photo.png").string(), "not a level file"},
        {(files.path / "empty.json").string(), "not a level file"},
        {(files.path / "odd.json").string(), "a damaged level"},
        {(files.path / "huge.json").string(), "more than a level may be"},
        {(files.path / "piece.json").string(), "a level the game can't build"},
        {(files.path / "pipe.json").string(), "not a regular file"},
        {(files.path / "folder.json").string(), "it is a folder"},
        {"/dev/zero", "not a regular file"},
        {(files.path / "missing.json").string(), "can't be opened"},
        {"", "needs the path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so the count of error lines starts from nothing.
        LogCapture log;
        std::string imported;
        std::string fault = levels.Import(c.file, imported);
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
        EXPECT_TRUE(imported.empty());
        int errors = 0;
        // Each comparison adds 1 or 0. Exactly one error line is wanted: silence would hide the
        // fault and more would bury it.
        for (const auto& line : log.Lines()) errors += line.level == Log::Level::Error;
        EXPECT_EQ(errors, 1) << "one clear line";
        EXPECT_EQ(Snapshot(data.path), before);
    }
}

TEST(PlayerLevelsTest, NamesFromPlayersNeverLeaveTheLevelsFolder) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Letters become lower case, each run of other characters becomes one dash, and dashes at the
    // ends go. In the accented name only n, c and d are plain letters, hence n-c-d. A name with
    // nothing left becomes level, and a long one is cut at 40 characters.
    for (const Case& c :
         {Case{"My First Level!", "my-first-level.json"},
          Case{"../../etc/passwd", "etc-passwd.json"}, Case{"/root/.ssh", "root-ssh.json"},
          Case{"..", "level.json"}, Case{"", "level.json"}, Case{"Ünïcödé", "n-c-d.json"},
          Case{std::string(300, 'a'), std::string(40, 'a') + ".json"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerLevels::FileNameFor(c.name), c.file);
        EXPECT_TRUE(PlayerLevels::IsLevelFileName(c.file));
    }
    // One way to be wrong each: climbing out, a subfolder, a leading dot, a second ending, no
    // ending, no name, a capital letter and an absolute path.
    for (const char* bad : {"../x.json", "a/b.json", ".hidden.json", "x.json.new", "x", ".json",
                            "A.json", "/etc/passwd"})
        EXPECT_FALSE(PlayerLevels::IsLevelFileName(bad)) << bad;

    Folder data, outside;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    WriteAll(outside.path / "victim.json", Shipped(2));
    // A path that climbs from the levels folder to an existing file outside it. Load, Delete and
    // Export must each turn it down, and the file must still be there afterwards.
    std::string rel = fs::relative(outside.path / "victim.json", data.path / "levels").string();
    std::string text, written;
    EXPECT_NE(levels.Load(rel, text), "");
    EXPECT_NE(levels.Delete(rel), "");
    EXPECT_NE(levels.Export(rel, (outside.path / "o").string(), written), "");
    EXPECT_TRUE(fs::exists(outside.path / "victim.json"));
}

TEST(PlayerLevelsTest, ADamagedFileIsReportedAndLeftWhereItIs) {
    Folder data;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    std::string saved;
    ASSERT_EQ(levels.Save(Shipped(3), "", saved), "");
    // The first 300 bytes of a level: the JSON breaks off in the middle, as after an interrupted
    // copy.
    std::string torn = Shipped(5).substr(0, 300);
    WriteAll(data.path / "levels" / "torn.json", torn);
    // The capture starts just before List, so the error it holds comes from the listing. The
    // damaged file still gets an entry, flagged and not dropped.
    LogCapture log;
    auto list = levels.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].damaged);
    EXPECT_EQ(list[1].file, "torn.json");
    EXPECT_TRUE(list[1].damaged);
    EXPECT_TRUE(SaidError(log, "torn.json' is damaged and is left as it is"));
    EXPECT_EQ(ReadAll(data.path / "levels" / "torn.json"), torn);
}

TEST(PlayerLevelsTest, ASecondGameOnTheSameFolderNeitherSavesNorDeletes) {
    Folder data;
    auto first = GameOn(data.path);
    PlayerLevels mine(*first);
    std::string saved;
    ASSERT_EQ(mine.Save(Shipped(6), "", saved), "");
    auto before = Snapshot(data.path);

    auto second = GameOn(data.path);  // the store's lock is the first one's
    ASSERT_FALSE(second->GetStore().CanSave());
    PlayerLevels theirs(*second);
    EXPECT_EQ(theirs.List().size(), 1u) << "it still reads them";
    std::string other, written;
    LogCapture log;
    EXPECT_NE(theirs.Save(Shipped(7), "", other), "");
    // Saving over a file that exists is refused just like saving a new one; the snapshot below
    // shows that neither left a trace.
    EXPECT_NE(theirs.Save(Shipped(7), saved, other), "");
    EXPECT_NE(theirs.Delete(saved), "");
    EXPECT_NE(
        theirs.Import((fs::path(SLUICE_ASSETS_DIR) / "Levels" / "Level (8).json").string(), other),
        "");
    EXPECT_TRUE(SaidError(log, "this window doesn't save"));
    EXPECT_EQ(Snapshot(data.path), before);
}

TEST(PlayerLevelsTest, DeletingTakesTheFileAndBestStarsStayApartFromTheHundred) {
    Folder data;
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    std::string text = Shipped(12), saved;
    ASSERT_EQ(levels.Save(text, "", saved), "");
    // Stars are recorded against the level's text, not its file name, which is why the variants
    // below can be looked up without ever being saved.
    levels.RecordStars(text, 2);
    levels.RecordStars(text, 1);  // a worse run keeps the best
    EXPECT_EQ(levels.List()[0].best, 2);
    EXPECT_EQ(Gamedata::GetStarCount(), 0);
    // Keys count from zero, so 11 belongs to shipped level 12, the one copied here. Its own rating
    // must stay unset.
    EXPECT_FALSE(engine->GetStore().HasKey(Gamedata::RatingKey(11)));

    // Renamed, it is the same puzzle; with its sand moved, it is another.
    std::string renamed = text;
    // Puts "Renamed " in front of the first name in the text and changes nothing else.
    renamed.replace(renamed.find("\"name\": \""), 9, "\"name\": \"Renamed ");
    EXPECT_EQ(levels.BestStars(renamed), 2);
    std::string moved = text;
    // Adds the point [0.01, 0] ahead of the first one in the first sand outline. The search
    // depends on the exact line breaks of the shipped files; if they changed, find would give npos
    // and replace would throw.
    moved.replace(moved.find("\"sand\": [\n  [["), 14, "\"sand\": [\n  [[0.01, 0], [");
    EXPECT_EQ(levels.BestStars(moved), 0);

    ASSERT_EQ(levels.Delete(saved), "");
    EXPECT_TRUE(levels.List().empty());
    EXPECT_NE(levels.Delete(saved), "") << "gone already";
}

// A kill at any moment of a save leaves the level as it was before or as it was saved, whole.
TEST(PlayerLevelsTest, AKillDuringASaveLeavesTheOldFileOrTheNewOneWhole) {
    Folder data;
    std::string oldText = Shipped(60), newText = Shipped(90);
    std::string saved;
    {
        // The inner scope shuts this game down and frees the store's lock, without which the child
        // processes could not save.
        auto engine = GameOn(data.path);
        PlayerLevels levels(*engine);
        ASSERT_EQ(levels.Save(oldText, "", saved), "");
    }
    // A fixed seed repeats the same waits on every run, though where a kill lands still depends on
    // the machine.
    std::mt19937 random(7);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto engine = GameOn(data.path);
            PlayerLevels levels(*engine);
            std::string ignored;
            // The child never leaves this loop, so it can't return into the test framework. Even
            // turns write the new text and odd ones the old, over the same file, so at nearly any
            // moment a replacement is under way.
            for (int i = 0;; ++i) levels.Save(i % 2 ? oldText : newText, saved, ignored);
        }
        // Waits from 60 to 179 milliseconds, which leaves the child time to start its game and
        // spreads the kills over different points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + random() % 120));
        // SIGKILL can't be caught, so no destructor runs in the child: nothing is tidied up, and
        // its copy of the Folder doesn't delete the data.
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone. Nothing writes the file while it is read below, and
        // the next round's game can take the lock.
        waitpid(child, &status, 0);
        std::string now = ReadAll(data.path / "levels" / saved);
        ASSERT_TRUE(now == oldText || now == newText)
            << "round " << round << ": " << now.size() << " bytes";
        (now == oldText ? sawOld : sawNew)++;
    }
    // A new game on what the kills left behind must find one whole level, with any unfinished
    // leftovers kept out of the list.
    auto engine = GameOn(data.path);
    PlayerLevels levels(*engine);
    auto list = levels.List();
    ASSERT_EQ(list.size(), 1u) << "a half-written file beside it is never listed";
    EXPECT_FALSE(list[0].damaged);
    EXPECT_GT(sawOld + sawNew, 0);
}

}  // namespace
}  // namespace sluice::test
