/*
 * Drives a SQLite-backed store of named ints through open, set, commit, close and reopen, and
 * checks what is left after damage, kills, missing permissions or a second opener. The fixture
 * gives each test its own folder and store path, which the tests and the free helpers write to
 * directly to set up a state. A LogCapture is usually started or cleared just before the step of
 * interest, so the checks can count its lines: none for a healthy open, one for trouble. Tests
 * that need a crash or a rival owner fork a child and wait on a pipe for its ready byte. A killed
 * child runs no destructors, so only what it had committed can be found afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {
namespace {

namespace fs = std::filesystem;

// Owns the folder a test works in and undoes whatever was done to it. Tests fork from inside their
// bodies, and the children leave through _exit or a kill, so TearDown runs in the parent alone.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    // The folder name joins the process id and the test's full name, so test binaries running side
    // by side don't share a store. Parameterized tests have a slash in their names, as in
    // "Damage/CorruptFileTest"; it becomes an underscore to keep the name a single path component.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        folder =
            fs::temp_directory_path() / ("sluice_store_" + std::to_string(getpid()) + "_" + name);
        // A crashed run whose process id came round again may have left a folder of this name; its
        // files would otherwise be opened as the test's own store.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "progress.db").string();
    }
    void TearDown() override {
        // Immutable files can't be deleted even by root, so the flag goes first. Without root the
        // flag was not set in the first place and the result of this call doesn't matter.
        for (const auto& p : readOnly) SetImmutable(p, false);
        // Deleting a file needs write permission on its folder, not on the file, so giving the
        // folder back its rights is enough for remove_all to work.
        if (!readOnly.empty()) fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    // Makes the folder and the file in it unwritable, as on a read-only medium: root ignores
    // permissions, so there the files are marked immutable. False where neither works.
    bool MakeReadOnly() {
        // Write permission is taken from the folder as well as the file, since SQLite creates its
        // log and other helper files beside the database. The one entry in readOnly is enough to
        // make TearDown restore the folder.
        if (geteuid() != 0) {
            fs::permissions(path, fs::perms::owner_read);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            readOnly.push_back(folder.string());
            return true;
        }
        // The file comes before its folder, and each is recorded as soon as it is marked. If the
        // folder then fails, TearDown still clears the flag on the file although this returns
        // false.
        for (const std::string& p : {path, folder.string()}) {
            if (!SetImmutable(p, true)) return false;
            readOnly.push_back(p);
        }
        return true;
    }

    // Reads the inode's flags, changes the one bit and writes them back, so the file's other
    // attributes stay as they were. Opening read-only works for folders too. False if the path
    // can't be opened, the file system has no such flags or the process may not change them.
    static bool SetImmutable(const std::string& p, bool on) {
        int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }

    // Writes a sound store holding key "Level" = 7, closed so the log is folded into the file.
    void WriteValidStore() {
        // The explicit Commit writes the value; the store's destructor at the end of the scope
        // closes the file. Callers damage or lock the file right after this returns, so no store
        // may still be open on it.
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 7);
        store->Commit();
    }

    // Runs body in a child process, waits until it says it is ready, then kills it outright. The
    // body must not return.
    void RunAndKill(const std::function<void(int readyFd)>& body) {
        // The ASSERT macros here leave only this helper, not the test that called it. The body
        // runs on a forked copy of the test's memory: it sees path and folder, but nothing it
        // changes in memory comes back.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            body(pipeFds[1]);
            // Reached only if the body returns. Leaving through _exit keeps the child from running
            // on into the rest of the test program, and the status check below then reports an
            // exit instead of a signal.
            _exit(1);
        }
        // The parent must drop its own write end. A child that dies before it is ready then makes
        // the read return 0 and the assertion fails; with the end still open here the read would
        // block forever.
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        // SIGKILL can't be caught or delayed, so no destructor gets the chance to commit what the
        // child still holds.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child also makes sure its open files and locks are gone before the
        // caller opens the same store.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    fs::path folder;
    // The store under test. CreatesMissingFolders points it deeper into the folder; whatever it
    // names must stay below folder to be removed by TearDown.
    std::string path;
    // Paths TearDown has to make writable again; empty unless MakeReadOnly did something.
    std::vector<std::string> readOnly;
};

void SayReady(int fd) {
    char ready = 1;
    // If the byte can't be sent the child exits, and the parent sees the end of the pipe instead
    // of waiting for it.
    if (write(fd, &ready, 1) != 1) _exit(1);
}

// Keeps everything the child holds alive (a store's destructor would commit) until the kill.
[[noreturn]] void SayReadyAndWait(int fd) {
    SayReady(fd);
    // pause returns after a handled signal, hence the loop.
    for (;;) pause();
}

// Counts damaged stores that were moved aside. A log moved along with its database has "-wal" in
// its name and is left out, so one incident counts once.
int CountCorruptCopies(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 12);
        store->SetInt("rating_level_3", 2);
        // The smallest int is written as a subtraction because 2147483648 doesn't fit an int, so
        // its negated literal would have a wider type.
        store->SetInt("negative", -2147483647 - 1);
        store->SetInt("big", 2147483647);
        store->Commit();
        store->SetInt("Level", 13);  // the destructor commits this one
    }
    // Capturing starts after the first store is closed: the claim is that opening a healthy file
    // logs nothing.
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("Level", 0), 13);
    EXPECT_EQ(store->GetInt("rating_level_3", 0), 2);
    EXPECT_EQ(store->GetInt("negative", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetInt("big", 0), 2147483647);
    // For an absent key the caller's default comes back, and HasKey tells that apart from a stored
    // value that happens to equal it.
    EXPECT_EQ(store->GetInt("absent", 42), 42);
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(KeyValueStoreTest, KeysAreCaseSensitive) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 1);
        store->SetInt("level", 2);
    }
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("Level", 0), 1);
    EXPECT_EQ(store->GetInt("level", 0), 2);
    EXPECT_FALSE(store->HasKey("LEVEL"));
}

TEST_F(KeyValueStoreTest, ReadsSeeWritesBeforeCommit) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("gameStart", 1);
    EXPECT_EQ(store->GetInt("gameStart", 0), 1);
    EXPECT_TRUE(store->HasKey("gameStart"));
}

TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
    // SetUp made only the outer folder, so Open has to create both "a" and "b" before SQLite can
    // create the file.
    path = (folder / "a" / "b" / "progress.db").string();
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 4);
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 4);
}

TEST_F(KeyValueStoreTest, EmptyPathKeepsValuesInMemory) {
    LogCapture capture;
    auto store = KeyValueStore::Open("");
    store->SetInt("Level", 5);
    store->Commit();
    EXPECT_EQ(store->GetInt("Level", 0), 5);
    EXPECT_EQ(store->GetPath(), "");
    // A second store with an empty path starts without the first one's value, although the first
    // is still open: in-memory stores share nothing.
    EXPECT_FALSE(KeyValueStore::Open("")->HasKey("Level"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(KeyValueStoreTest, CommittedValuesSurviveAKill) {
    RunAndKill([this](int readyFd) {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 9);
        store->SetInt("starCount", 17);
        store->Commit();
        // A normal close would commit this value through the destructor. After the kill its
        // absence shows that an uncommitted value stays out of the file.
        store->SetInt("theme", 3);  // never committed
        SayReadyAndWait(readyFd);
    });
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("Level", 0), 9);
    EXPECT_EQ(store->GetInt("starCount", 0), 17);
    EXPECT_FALSE(store->HasKey("theme"));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(CountCorruptCopies(folder), 0);
}

// A kill in the middle of a stream of commits leaves the last whole commit, never half of one.
TEST_F(KeyValueStoreTest, AKillDuringCommitsKeepsEachCommitWhole) {
    RunAndKill([this](int readyFd) {
        auto store = KeyValueStore::Open(path);
        // Every round writes its own number under all 50 keys, so a mixture of rounds is visible.
        // A kill while round 37 is being committed must leave either 36 everywhere or 37
        // everywhere.
        for (int i = 1;; ++i) {
            for (int k = 0; k < 50; ++k) store->SetInt("key" + std::to_string(k), i);
            store->Commit();
            // The signal comes after the first whole commit, so the parent can count on finding at
            // least round 1; the loop then runs on until the kill lands somewhere in it.
            if (i == 1) SayReady(readyFd);
        }
    });
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    // key0 tells which round survived and the other 49 keys are compared with it. The default 0 is
    // not a round number, so a missing key shows up as a failure.
    int first = store->GetInt("key0", 0);
    EXPECT_GE(first, 1);
    for (int k = 1; k < 50; ++k) EXPECT_EQ(store->GetInt("key" + std::to_string(k), 0), first);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(CountCorruptCopies(folder), 0);
}

// One way to ruin a store file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. The damage is a plain function pointer, which a lambda converts
// to only if it captures nothing.
struct CorruptCase {
    const char* name;
    void (*damage)(const std::string& path);
};

void WriteRandomBytes(const std::string& path) {
    // The fixed seed yields the same 8192 bytes on every run, so a failure can be repeated.
    // Truncating on open makes the file consist of nothing else, even where a sound store stood
    // before.
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
}

// Builds or changes a database through SQLite directly, for layouts the store itself would not
// write. A failed assertion ends this function but not the test calling it.
void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class CorruptFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideAndAFreshStoreStarts) {
    // The damage may itself open and close a store at path, so it runs before the capture starts.
    // The bytes are then read back, to be compared with the copy that is moved aside.
    GetParam().damage(path);
    std::string damaged;
    {
        std::ifstream in(path, std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), {});
    }

    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, Log::Level::Error);
        EXPECT_NE(capture.Lines()[0].text.find(path + ".corrupt-1"), std::string::npos)
            << capture.Lines()[0].text;
        // No case leaves a usable int under "Level": the row is cut off, belongs to another table,
        // is the text 'seven' or was not written at all.
        EXPECT_FALSE(store->HasKey("Level"));
        store->SetInt("Level", 2);
    }

    // The damaged bytes are kept for a look later, untouched.
    std::ifstream in(path + ".corrupt-1", std::ios::binary);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary files into the test
    // output.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == damaged);

    // The fresh store is a sound one.
    capture.Clear();
    // The value 2 was committed when the store in the block above closed, so finding it here
    // without a log line shows that the replacement file is healthy on disk, not just in memory.
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 2);
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CorruptFileTest,
    ::testing::Values(CorruptCase{"RandomBytes",
                                  [](const std::string& path) { WriteRandomBytes(path); }},
                      CorruptCase{"TruncatedDatabase",
                                  [](const std::string& path) {
                                      auto store = KeyValueStore::Open(path);
                                      for (int i = 0; i < 2000; ++i)
                                          store->SetInt("key" + std::to_string(i), i);
                                      // The store must be closed before the cut: its destructor
                                      // commits the 2000 values and brings the file to its full
                                      // size, and an open store could write again after the
                                      // truncation.
                                      store.reset();
                                      fs::resize_file(path, fs::file_size(path) / 2);
                                  }},
                      CorruptCase{"FirstPageOnly",
                                  [](const std::string& path) {
                                      // The temporary store is destroyed at the end of this
                                      // statement, which commits the value, so the file is
                                      // complete when it is cut to one page of 4096 bytes.
                                      KeyValueStore::Open(path)->SetInt("Level", 7);
                                      fs::resize_file(path, 4096);
                                  }},
                      CorruptCase{"WrongTable",
                                  [](const std::string& path) {
                                      ExecOn(path,
                                             "CREATE TABLE scores (name TEXT, points REAL);"
                                             "INSERT INTO scores VALUES ('Level', 7.5)");
                                  }},
                      CorruptCase{"KvTableOfAnotherLayout",
                                  [](const std::string& path) {
                                      // The table has the expected name but a text value that is
                                      // no number, so nothing can be carried over. A text such as
                                      // '-4' is kept, as the ValuesAsText layout further down
                                      // shows.
                                      ExecOn(path,
                                             "CREATE TABLE kv (key TEXT, value TEXT);"
                                             "INSERT INTO kv VALUES ('Level', 'seven')");
                                  }},
                      CorruptCase{"DamagedPage",
                                  [](const std::string& path) {
                                      {
                                          auto store = KeyValueStore::Open(path);
                                          for (int i = 0; i < 2000; ++i) {
                                              store->SetInt("key" + std::to_string(i), i);
                                          }
                                      }
                                      // Scribble over the middle of the table's pages, header left
                                      // intact.
                                      std::fstream file(
                                          path, std::ios::binary | std::ios::in | std::ios::out);
                                      // Offset 3 * 4096 + 100 = 12388 lies 100 bytes into the
                                      // fourth page, which starts at 12288. The 3000 bytes end at
                                      // 15387, before the next page at 16384, so one page is hit
                                      // and its neighbours keep their content.
                                      file.seekp(3 * 4096 + 100);
                                      for (int i = 0; i < 3000; ++i)
                                          file.put(static_cast<char>(0x5a));
                                  }}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, ASecondCorruptionGetsItsOwnName) {
    LogCapture capture;
    WriteRandomBytes(path);
    // The temporary store moves the first damaged file to ".corrupt-1" and closes at once, which
    // leaves a fresh store for the next line to overwrite.
    KeyValueStore::Open(path);
    WriteRandomBytes(path);
    // Drops the line about the first corruption, so the one counted below belongs to the second.
    capture.Clear();
    KeyValueStore::Open(path);
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(path + ".corrupt-2"));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find(".corrupt-2"), std::string::npos);
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsAFreshStore) {
    // Creates a file of zero bytes. SQLite takes that for a new, empty database, so it must not be
    // treated as damage.
    std::ofstream(path).close();
    LogCapture capture;
    KeyValueStore::Open(path)->SetInt("Level", 3);
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 3);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(CountCorruptCopies(folder), 0);
}

// Something that is not a file where the store should be: nothing to move, values stay in memory.
TEST_F(KeyValueStoreTest, AFolderInThePlaceOfTheFileKeepsValuesInMemory) {
    fs::create_directories(path);
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    store->SetInt("Level", 6);
    store->Commit();
    EXPECT_EQ(store->GetInt("Level", 0), 6);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Log::Level::Error);
    // The folder must still be there: Open neither renamed it nor put a file in its place.
    EXPECT_TRUE(fs::is_directory(path));
}

// Another connection holding the write lock makes a commit fail; the values wait for the next one.
TEST_F(KeyValueStoreTest, AFailedCommitKeepsItsValuesForTheNext) {
    auto store = KeyValueStore::Open(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. The store
    // being open on the file doesn't keep a plain SQLite connection from getting it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    store->SetInt("Level", 8);
    store->Commit();
    store->Commit();
    EXPECT_EQ(capture.Lines().size(), 1u);  // said once, not once per frame
    // The failed commits leave the value readable in the open store.
    EXPECT_EQ(store->GetInt("Level", 0), 8);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing was set since the failure, so this commit succeeds only by writing the values the
    // failed ones left pending. The recovery is logged too, as an info line.
    store->Commit();
    EXPECT_TRUE(capture.ContainsInfo("Progress saves to " + path + " again"));

    // Read the file behind the store's back: the value reached it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(other, "SELECT value FROM kv WHERE key = 'Level'", -1, &select, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 8);
    sqlite3_finalize(select);
    sqlite3_close(other);
}

// Returns the whole file as raw bytes; a file that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening for both reading and writing keeps the existing content, so only the bytes from the
// given offset on are replaced. Such a stream doesn't create a missing file.
void Overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(at);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Looks up the page where a table or index begins, or 0 if the schema has no such name. SQLite
// counts pages from 1, so page p starts at byte (p - 1) * 4096 here. Callers require a result
// above 1, because page 1 holds the header and the schema.
int RootPage(const std::string& path, const char* name) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &select,
                       nullptr);
    sqlite3_bind_text(select, 1, name, -1, SQLITE_STATIC);
    int page = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
    sqlite3_finalize(select);
    sqlite3_close(db);
    return page;
}

// A header this SQLite can't read (here: its schema format number) is a damaged file, not a busy
// one: moved aside, and the next start saves again.
TEST_F(KeyValueStoreTest, AnUnreadableHeaderIsMovedAsideAndSavingGoesOn) {
    WriteValidStore();
    // The schema format number fills bytes 44 to 47 of the header. Four bytes of 0x7f make it
    // 2139062143, while SQLite knows formats only up to 4.
    Overwrite(path, 44, std::string(4, '\x7f'));
    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("moved it to " + path + ".corrupt-1"),
                  std::string::npos)
            << capture.Lines()[0].text;
        // The session that finds the damage can already save; it doesn't take a restart.
        EXPECT_TRUE(store->CanSave());
        store->SetInt("Level", 3);
    }
    capture.Clear();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 3);
    EXPECT_TRUE(capture.Lines().empty());
}

// A damaged index throws nothing away: every row of the table is still readable.
TEST_F(KeyValueStoreTest, ADamagedIndexPageKeepsEveryValue) {
    {
        auto store = KeyValueStore::Open(path);
        for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    // SQLite creates this index by itself for the primary key of kv. It holds copies of the keys,
    // so the table alone is enough to rebuild it.
    int indexPage = RootPage(path, "sqlite_autoindex_kv_1");
    ASSERT_GT(indexPage, 1);
    // For an index at page 3 this starts at 2 * 4096 + 8 = 8200. The first eight bytes, where the
    // page says what type it is, stay intact, and 3008 bytes are less than a page, so the table's
    // pages are untouched.
    Overwrite(path, static_cast<std::streamoff>(indexPage - 1) * 4096 + 8, std::string(3000, 'Z'));

    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("with the 2000 values still readable"),
                  std::string::npos)
            << capture.Lines()[0].text;
    }
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    capture.Clear();
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(capture.Lines().empty());
    // The default is -1 because 0 is a real value here, that of key0. Reading through a second
    // opening shows that the rescued rows were written to the new file and not just held in
    // memory.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i);
}

// One scribbled table page loses the rows on it, not the rows before or after it.
TEST_F(KeyValueStoreTest, ADamagedTablePageLosesOnlyItsRows) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 5);
        for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Commit();
        store->SetInt("starCount", 15);
    }
    // The table's root page points at its leaves; ruin one leaf in the middle of the file.
    Overwrite(path, static_cast<std::streamoff>(fs::file_size(path) / 4096 / 2) * 4096,
              std::string(4096, '\xff'));
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    ASSERT_EQ(capture.Lines().size(), 1u);
    int kept = 0;
    // Each comparison adds 1 or 0, so kept counts the keys that came back with their right value.
    for (int i = 0; i < 2000; ++i) kept += store->GetInt("key" + std::to_string(i), -1) == i;
    // The lower bound limits the loss to fewer than 500 rows. The upper bound proves that the
    // ruined page did hold rows; had it been an index page, all 2000 would have survived and the
    // test would show nothing about the table.
    EXPECT_GT(kept, 1500);
    EXPECT_LT(kept, 2000);
}

// On a medium that can't be written the progress is still read; the game says it can't save.
TEST_F(KeyValueStoreTest, AReadOnlyStoreIsReadAndSaysItCannotSave) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 4);
        store->SetInt("starCount", 15);
    }
    // Locking has to wait until the store above is closed, or its final commit would fail.
    // TearDown runs after a skip as well and undoes a half-finished attempt.
    if (!MakeReadOnly()) GTEST_SKIP() << "this file system can't make files read-only";
    std::string before = ReadFile(path);
    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        EXPECT_EQ(store->GetInt("Level", 0), 4);
        EXPECT_EQ(store->GetInt("starCount", 0), 15);
        EXPECT_FALSE(store->CanSave());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, Log::Level::Error);
        EXPECT_NE(capture.Lines()[0].text.find("can't be written"), std::string::npos)
            << capture.Lines()[0].text;
        store->SetInt("Level", 5);
        store->Commit();
        // The new value lives on in the open store even though it can't reach the file.
        EXPECT_EQ(store->GetInt("Level", 0), 5);
    }
    // Compared after the store is closed, so a write by its destructor would be noticed as well.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(CountCorruptCopies(folder), 0);
}

// A log that another store left beside the file is set aside, never replayed into it.
TEST_F(KeyValueStoreTest, ALogOfAnotherStoreIsNotReplayed) {
    std::string other = (folder / "other.db").string();
    // The kill keeps the other store from closing normally, which would fold its log into its
    // file; that is how a filled "-wal" file comes to be left behind.
    RunAndKill([&](int readyFd) {
        auto store = KeyValueStore::Open(other);
        store->SetInt("Level", 40);
        store->SetInt("rating_level_0", 0);
        store->Commit();
        SayReadyAndWait(readyFd);
    });
    // Guards the setup: with an empty log there would be nothing to replay, and the checks below
    // would pass without testing anything.
    ASSERT_GT(fs::file_size(other + "-wal"), 0u);
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 4);
        store->SetInt("rating_level_0", 3);
    }
    // The file is copied rather than moved because the other store still needs its own log at the
    // end of the test.
    fs::copy_file(other + "-wal", path + "-wal", fs::copy_options::overwrite_existing);

    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        // A replayed log would give 40 and 0 here, the other store's values, instead of 4 and 3.
        EXPECT_EQ(store->GetInt("Level", 0), 4);
        EXPECT_EQ(store->GetInt("rating_level_0", 0), 3);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("another store"), std::string::npos)
            << capture.Lines()[0].text;
        EXPECT_TRUE(store->CanSave());
    }
    EXPECT_TRUE(fs::exists(path + "-wal.foreign-1"));
    // The other store's own log is still its own.
    capture.Clear();
    // The value 40 was committed just before the kill and must still be found through the other
    // store's own file and log.
    EXPECT_EQ(KeyValueStore::Open(other)->GetInt("Level", 0), 40);
    EXPECT_TRUE(capture.Lines().empty());
}

// A store written before stores had an identity opens as it was and gets one.
TEST_F(KeyValueStoreTest, AStoreWithoutIdentityOpensAsItWas) {
    // The table has exactly the layout the store uses, STRICT included, so unlike the cases of
    // OtherLayoutTest it is opened in place and nothing is logged.
    ExecOn(path,
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;"
           "INSERT INTO kv VALUES ('Level', 6)");
    LogCapture capture;
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 6);
    EXPECT_TRUE(capture.Lines().empty());
}

// One writer per file: a second store on it, in this process or another, reads the progress,
// saves nothing and says so, so the first one's progress never goes back.
TEST_F(KeyValueStoreTest, ASecondStoreOnTheFileReadsButNeverWrites) {
    auto first = KeyValueStore::Open(path);
    first->SetInt("Level", 7);
    first->SetInt("rating_level_6", 3);
    first->Commit();

    LogCapture capture;
    // The first store is deliberately still open; holding the file is what turns the second one
    // into a reader.
    auto second = KeyValueStore::Open(path);
    EXPECT_FALSE(second->CanSave());
    EXPECT_FALSE(second->NotSavingNotice().empty());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("in use by another game"), std::string::npos)
        << capture.Lines()[0].text;
    EXPECT_EQ(second->GetInt("Level", 0), 7);
    // These values are worse than the saved ones. Neither the commit nor the destructor behind
    // reset may bring them into the file, which the 7 and 3 read at the end confirm.
    second->SetInt("Level", 6);
    second->SetInt("rating_level_6", 2);
    second->Commit();
    second.reset();

    // The first store must still be able to write after the second has come and gone.
    first->SetInt("starCount", 21);
    first.reset();
    capture.Clear();
    auto after = KeyValueStore::Open(path);
    EXPECT_TRUE(after->CanSave());
    EXPECT_TRUE(after->NotSavingNotice().empty());
    EXPECT_EQ(after->GetInt("Level", 0), 7);
    EXPECT_EQ(after->GetInt("rating_level_6", 0), 3);
    EXPECT_EQ(after->GetInt("starCount", 0), 21);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(KeyValueStoreTest, AStoreHeldByAnotherProcessIsOnlyRead) {
    WriteValidStore();
    // RunAndKill doesn't fit here, since it returns only after the child is dead. This store has
    // to be opened while the child is alive and holds the file.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = KeyValueStore::Open(path);
        SayReadyAndWait(pipeFds[1]);
    }
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    {
        LogCapture capture;
        auto store = KeyValueStore::Open(path);
        EXPECT_EQ(store->GetInt("Level", 0), 7);
        EXPECT_FALSE(store->CanSave());
    }
    kill(child, SIGKILL);
    // The wait has to come before the next Open: until the child is really gone its lock may still
    // be held, and the store would open as a reader again.
    waitpid(child, nullptr, 0);
    // The lock went with the killed process.
    LogCapture capture;
    EXPECT_TRUE(KeyValueStore::Open(path)->CanSave());
    EXPECT_TRUE(capture.Lines().empty());
}

// The store that could only read takes the file once the other game's process is gone (here
// killed, its last commit still in the log): it reads the file anew, so none of the other's
// progress goes back, keeps only the keys it was told are its own, and saves from then on.
TEST_F(KeyValueStoreTest, AReaderTakesTheFileOnceTheOtherGameIsGone) {
    // Two pipes carry the turns: ready from the child to the parent, go from the parent to the
    // child. They fix the order in which the child's two commits and the reader's opening happen.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(go[1]);
        auto store = KeyValueStore::Open(path);
        store->SetInt("Level", 6);
        store->SetInt("rating_level_5", 3);
        store->Commit();
        SayReady(ready[1]);
        char byte = 0;
        // Blocks until the parent's store has opened and set its own values, so the commit that
        // follows is one the reader can't have seen when it opened.
        if (read(go[0], &byte, 1) != 1) _exit(1);
        store->SetInt("Level", 7);
        store->SetInt("rating_level_6", 3);
        store->SetInt("totalLevelCount", 7);
        store->Commit();
        // The child stays alive after its second commit. The file thus remains taken, and no
        // orderly close folds the log into it before the kill.
        SayReadyAndWait(ready[1]);
    }
    close(ready[1]);
    close(go[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    // Names "Level" as a key whose value in this store outlasts a takeover; other keys are
    // replaced by what the file holds.
    store->KeepOnTakeOver("Level");
    ASSERT_TRUE(store->WaitsForFile());
    // While the other process holds the file the attempt fails and changes nothing, so it can be
    // repeated later.
    EXPECT_FALSE(store->TakeOverIfFree());
    store->SetInt("Level", 5);           // the level this window shows
    store->SetInt("rating_level_5", 2);  // a worse win, never saved
    store->SetInt("starCount", 2);
    // A commit on a store that only reads writes nothing; the rating of 2 set above must not
    // replace the saved 3.
    store->Commit();
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(store->TakeOverIfFree());
    EXPECT_FALSE(store->CanSave());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(go[1]);

    capture.Clear();
    // The child has been reaped, so its lock is gone. The attempt now succeeds and the store turns
    // from reader into writer without being reopened.
    ASSERT_TRUE(store->TakeOverIfFree());
    EXPECT_FALSE(store->WaitsForFile());
    EXPECT_TRUE(store->CanSave());
    EXPECT_TRUE(store->NotSavingNotice().empty());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Log::Level::Info);
    EXPECT_NE(capture.Lines()[0].text.find("is free again"), std::string::npos)
        << capture.Lines()[0].text;
    EXPECT_EQ(store->GetInt("rating_level_5", 0), 3);
    // This value was committed after the reader had opened, so finding it proves that the takeover
    // reads the file and its log again.
    EXPECT_EQ(store->GetInt("rating_level_6", 0), 3);
    EXPECT_EQ(store->GetInt("totalLevelCount", 0), 7);
    // Set only in the reading store and not named in KeepOnTakeOver, so it was dropped.
    EXPECT_FALSE(store->HasKey("starCount"));
    // The kept key wins over the file: this store had 5, the other process last saved 7.
    EXPECT_EQ(store->GetInt("Level", 0), 5);
    EXPECT_FALSE(store->TakeOverIfFree());  // once is all

    store->SetInt("rating_level_7", 1);
    store->Commit();
    store.reset();
    auto after = KeyValueStore::Open(path);
    EXPECT_EQ(after->GetInt("rating_level_6", 0), 3);
    EXPECT_EQ(after->GetInt("rating_level_7", 0), 1);
    EXPECT_EQ(after->GetInt("Level", 0), 5);
    EXPECT_EQ(CountCorruptCopies(folder), 0);
}

// Two first launches at once: one creates the store, the other reads it; a healthy store is never
// taken for a damaged one.
TEST_F(KeyValueStoreTest, TwoFirstLaunchesAtOnceNeverMoveTheStoreAside) {
    // The outcome depends on how the two processes interleave, so the race is run several times,
    // each from an empty folder.
    constexpr int kTrials = 20;
    for (int trial = 0; trial < kTrials; ++trial) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The gate sends no byte. Both children block reading it, and the parent closing its write
        // end wakes them together with an end of file.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                // Each child inherits a copy of the write end. As long as one copy is open
                // anywhere no reader sees the end of file, so both children would wait forever.
                close(gate[1]);
                char go = 0;
                if (read(gate[0], &go, 1) < 0) _exit(3);
                LogCapture capture;
                auto store = KeyValueStore::Open(path);
                store->SetInt("won_by_" + std::to_string(c), 1);
                store->Commit();
                // Asked before the store is released, as this is what the child's exit status
                // reports.
                bool saved = store->CanSave();
                store.reset();
                // Exit status 0 means the child could save, 1 that it only read, 2 that something
                // other than the expected notice was logged, and 3 that waiting at the gate
                // failed.
                for (const auto& line : capture.Lines())
                    if (line.text.find("in use by another game") == std::string::npos) _exit(2);
                _exit(saved ? 0 : 1);
            }
        }
        close(gate[0]);
        close(gate[1]);  // both start at once
        int savers = 0;
        for (pid_t c : children) {
            int status = 0;
            waitpid(c, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 2) << "trial " << trial << ": an unexpected log line";
            savers += WEXITSTATUS(status) == 0;
        }
        // At least one, not exactly one: if the first child has closed its store before the second
        // opens it, both of them save.
        EXPECT_GE(savers, 1) << "trial " << trial;
        EXPECT_EQ(CountCorruptCopies(folder), 0) << "trial " << trial;
        LogCapture capture;
        auto store = KeyValueStore::Open(path);
        // A child that could save left its key with value 1 and a mere reader left none, so the
        // sum must equal the number of savers.
        EXPECT_EQ(store->GetInt("won_by_0", 0) + store->GetInt("won_by_1", 0), savers);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

// Fills a store with key0 = 0, key1 = 1 and so on. The destructor commits the rows and closes the
// file, so it can be damaged as soon as this returns.
void WriteManyRows(const std::string& path, int rows) {
    auto store = KeyValueStore::Open(path);
    for (int i = 0; i < rows; ++i) store->SetInt("key" + std::to_string(i), i);
}

// A kill at any moment of a repair leaves the damaged file or the whole fresh store: the next
// start ends with every row the damaged file still had.
TEST_F(KeyValueStoreTest, AKillDuringARepairNeverLosesWhatItSalvaged) {
    constexpr int kRows = 3000, kTrials = 24;
    const std::string pristine = (folder / "pristine.db").string();
    // Despite its name this file is damaged a few lines on. It then serves as the master whose
    // bytes start every trial, and it lies beside the store under test, so the clean-up between
    // trials has to spare it.
    WriteManyRows(pristine, kRows);
    int indexPage = RootPage(pristine, "sqlite_autoindex_kv_1");
    ASSERT_GT(indexPage, 1);
    Overwrite(pristine, static_cast<std::streamoff>(indexPage - 1) * 4096 + 8,
              std::string(3000, 'Z'));
    const std::string damaged = ReadFile(pristine);

    // How long an unhindered repair takes, so the kills spread over all of it.
    std::ofstream(path, std::ios::binary) << damaged;
    auto started = std::chrono::steady_clock::now();
    {
        LogCapture quiet;
        KeyValueStore::Open(path);
    }
    // The measured time sets the range of the random delays, which fits the kills to the speed of
    // the machine.
    auto repairMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
    std::mt19937 random(29);
    for (int trial = 0; trial < kTrials; ++trial) {
        // Copies moved aside, logs and half-built files of the previous trial have to go, or this
        // trial could be rescued by what an earlier one left behind.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != pristine) fs::remove(entry.path());
        std::ofstream(path, std::ios::binary) << damaged;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LogCapture quiet;
            KeyValueStore::Open(path);
            // A repair that finishes before the kill is fine too; the parent accepts either ending
            // and looks only at the files.
            _exit(0);
        }
        // The delay runs from 0 to one and a half times the measured repair. With 10000
        // microseconds the remainder of a division by 15001 gives 0 to 15000, so about a third of
        // the kills come after the expected end. Adding 1 keeps the divisor above zero.
        usleep(static_cast<useconds_t>(random() % (repairMicros * 3 / 2 + 1)));
        // If the child has already exited this does nothing: its process id stays reserved until
        // waitpid collects it, so no other process can be hit.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        LogCapture capture;
        auto store = KeyValueStore::Open(path);
        int kept = 0;
        // The damage touched only the index, so each of the 3000 rows can be recovered and even
        // one missing means the interrupted repair lost it.
        for (int i = 0; i < kRows; ++i) kept += store->GetInt("key" + std::to_string(i), -1) == i;
        EXPECT_EQ(kept, kRows) << "trial " << trial;
        EXPECT_TRUE(store->CanSave());
    }
}

// The rows of a kv table of another layout (an older one without STRICT, a newer one with more
// columns) are kept when the file is replaced by a store of this layout.
struct LayoutCase {
    const char* name;
    // Run on an empty path through ExecOn to build the file that the store then finds.
    const char* sql;
    int expected;  // value of "Level" in the fresh store, -1 for none
};

class OtherLayoutTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OtherLayoutTest, KeepsItsRows) {
    ExecOn(path, GetParam().sql);
    LogCapture capture;
    {
        auto store = KeyValueStore::Open(path);
        EXPECT_TRUE(store->CanSave());
        // The default -1 doubles as the sign for a row that could not be kept, so no case may use
        // -1 as its stored value.
        EXPECT_EQ(store->GetInt("Level", -1), GetParam().expected);
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    // The old file isn't converted in place: it is moved aside and a new one gets its rows.
    EXPECT_EQ(CountCorruptCopies(folder), 1);
    capture.Clear();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", -1), GetParam().expected);
    EXPECT_TRUE(capture.Lines().empty());
}

// The last case stores three values under one key, possible because its table has no primary key:
// a fraction, a number above the int limit of 2147483647 and a blob. None can become an int
// without loss, so "Level" is absent. The text '-4' in the case before it does convert and is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OtherLayoutTest,
    ::testing::Values(
        LayoutCase{"WithoutStrict",
                   "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                   "INSERT INTO kv VALUES ('Level', 6)",
                   6},
        LayoutCase{"WithAnExtraColumn",
                   "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, "
                   "changed INTEGER) STRICT; INSERT INTO kv VALUES ('Level', 8, 1700000000)",
                   8},
        LayoutCase{"WithoutRowid",
                   "CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
                   "INSERT INTO kv VALUES ('Level', 9)",
                   9},
        LayoutCase{"ValuesAsText",
                   "CREATE TABLE kv (key TEXT, value TEXT); INSERT INTO kv VALUES ('Level', '-4')",
                   -4},
        LayoutCase{"ValuesThatAreNoInts",
                   "CREATE TABLE kv (key TEXT, value); INSERT INTO kv VALUES ('Level', 2.5),"
                   "('Level', '99999999999'), ('Level', x'07')",
                   -1}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A store this user may not read is left where it is, and the log says what to do about it.
TEST_F(KeyValueStoreTest, AStoreThatMayNotBeReadIsLeftAsItIs) {
    WriteValidStore();
    std::string before = ReadFile(path);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The check runs in a child because giving up root can't be undone, and the parent still needs
    // its rights to restore the file and clean up.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root reads everything: the test runs as nobody there.
        close(pipeFds[0]);
        fs::permissions(path, fs::perms::none);
        if (geteuid() == 0) {
            // The unprivileged user must be able to enter and write the folder, so that the file's
            // own permissions are what stops the store.
            fs::permissions(folder, fs::perms::all);
            // The group has to change first; after setuid the process no longer has the right to
            // change it.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(4);
        }
        LogCapture capture;
        auto store = KeyValueStore::Open(path);
        // One letter carries the result, since a failed EXPECT in the child would not reach the
        // parent's test report. The log check comes last, so 'l' replaces 's' if both fail.
        char verdict = 'o';
        if (store->CanSave() || store->NotSavingNotice().empty()) verdict = 's';
        if (capture.Lines().size() != 1 ||
            capture.Lines()[0].text.find("chmod u+rw") == std::string::npos)
            verdict = 'l';
        if (write(pipeFds[1], &verdict, 1) != 1) _exit(1);
        _exit(0);
    }
    close(pipeFds[1]);
    char verdict = 0;
    ASSERT_EQ(read(pipeFds[0], &verdict, 1), 1);
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(verdict, 'o') << "s: it saves or says nothing on screen; l: the log line";
    // The child's change of permissions was made on disk and outlives it, so the parent restores
    // access before it compares the bytes.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(CountCorruptCopies(folder), 0);
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("Level", 0), 7);
}

TEST_F(KeyValueStoreTest, AValueWithoutAKeyFailsItsCheck) {
    // Without compiled-in checks the call would simply go through and there would be no message to
    // catch.
    if (!test::kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    auto store = KeyValueStore::Open("");
    EXPECT_ASSERT(store->SetInt("", 1), "a stored value has a key");
}

}  // namespace
}  // namespace sluice
