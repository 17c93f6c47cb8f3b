#include "platform/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace {

namespace fs = std::filesystem;

// The one table the store writes. STRICT keeps every value an integer; a file whose kv table was
// declared any other way was not written by this store.
constexpr const char* CreateTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";
constexpr const char* UpsertSql =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
// Rides out another connection's commit without stalling a frame for long.
constexpr int BusyTimeoutMs = 250;
// At start-up a reader of another game may hold the file for a moment; waiting is cheap then.
constexpr int OpenBusyTimeoutMs = 5000;
// The game's keys are short; a longer one read from a damaged file is noise, not progress.
constexpr size_t MaxSalvagedKeyLength = 256;
// Where SQLite keeps the "user version" in the file's first page: this store's identity.
constexpr size_t HeaderIdentityOffset = 60;
constexpr size_t DatabaseHeaderSize = 100;
constexpr size_t WalHeaderSize = 32;
constexpr size_t WalFrameHeaderSize = 24;

enum class OpenOutcome {
    Ok,
    Damaged,     // the file is there but is no sound store of this game
    Unopenable,  // the file could not be opened as asked (locked, read-only, missing rights)
};

enum class Access { ReadWrite, ReadOnly, Immutable };

// Runs a statement to its end and readies it for the next run.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
        case SQLITE_CANTOPEN:
            // The file may be fine: it stays where it is.
            return OpenOutcome::Unopenable;
        default:
            // Not a database, damaged, or a header this SQLite can't read (a schema format it does
            // not know comes back as a plain SQLITE_ERROR).
            return OpenOutcome::Damaged;
    }
}

// A file name inside a URI: the characters a URI gives a meaning of their own are escaped.
std::string FileUri(const std::string& path, Access access) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const hex = "0123456789abcdef";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    // immutable: no locks and no log, for media where not even the shared-memory index can be
    // made; what a log beside the file holds is then out of reach.
    return uri + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
}

// Moves path to the first free path + suffix + n (n = 1, 2, ...); returns it, or "" on failure.
std::string MoveToFreeName(const std::string& path, const std::string& suffix,
                           const std::string& alsoFree = "") {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + suffix + std::to_string(n);
        if (!fs::exists(aside, ec) && (alsoFree.empty() || !fs::exists(aside + alsoFree, ec)))
            break;
    }
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// SQLite's log checksum: pairs of 32-bit words, in the byte order the log's magic names.
void WalChecksum(const unsigned char* data, size_t size, bool bigEndian, uint32_t& s0,
                 uint32_t& s1) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        auto word = [&](size_t at) {
            const unsigned char* p = data + at;
            return bigEndian ? BigEndian32(p)
                             : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) |
                                   (uint32_t{p[1]} << 8) | p[0];
        };
        s0 += word(i) + s1;
        s1 += word(i + 4) + s0;
    }
}

// Whether the write-ahead log holds a committed transaction that another store wrote. Every
// commit of this store rewrites its identity in the first page, so each transaction of our own log
// carries it; another store's log carries another identity, or no first page at all. Stores made
// before identities existed have identity 0 and logs without first pages: those are taken as ours.
bool LogIsForeign(uint32_t identity, bool fileIsStore, const std::vector<unsigned char>& log) {
    constexpr uint32_t MagicLittle = 0x377f0682, MagicBig = 0x377f0683;
    if (log.size() < WalHeaderSize) return false;  // SQLite ignores it
    uint32_t magic = BigEndian32(log.data());
    uint32_t pageSize = BigEndian32(log.data() + 8);
    if ((magic != MagicLittle && magic != MagicBig) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return false;
    bool bigEndian = magic == MagicBig;
    uint32_t s0 = 0, s1 = 0;
    WalChecksum(log.data(), 24, bigEndian, s0, s1);
    if (s0 != BigEndian32(log.data() + 24) || s1 != BigEndian32(log.data() + 28)) return false;

    // Frames count as SQLite's own recovery counts them: up to the first one whose salt or
    // checksum does not follow, and only whole transactions.
    bool committed = false, foreign = false;
    bool firstPage = false, otherIdentity = false;
    const size_t frameSize = WalFrameHeaderSize + pageSize;
    for (size_t at = WalHeaderSize; at + frameSize <= log.size(); at += frameSize) {
        const unsigned char* frame = log.data() + at;
        if (!std::equal(frame + 8, frame + 16, log.data() + 16)) break;
        WalChecksum(frame, 8, bigEndian, s0, s1);
        WalChecksum(frame + WalFrameHeaderSize, pageSize, bigEndian, s0, s1);
        if (s0 != BigEndian32(frame + 16) || s1 != BigEndian32(frame + 20)) break;
        if (BigEndian32(frame) == 1) {
            firstPage = true;
            otherIdentity = otherIdentity || BigEndian32(frame + WalFrameHeaderSize +
                                                         HeaderIdentityOffset) != identity;
        }
        if (BigEndian32(frame + 4) != 0) {  // the last frame of a transaction
            committed = true;
            foreign = foreign || otherIdentity || (!firstPage && identity != 0);
            firstPage = otherIdentity = false;
        }
    }
    return committed && (foreign || !fileIsStore);
}

// Moves a log that is not this file's own out of SQLite's way, so it is never replayed into it.
// False when there is such a log and it could not be moved.
bool SetAsideForeignLog(const std::string& path) {
    std::error_code ec;
    const std::string logPath = path + "-wal";
    if (!fs::is_regular_file(logPath, ec)) return true;
    std::vector<unsigned char> file(DatabaseHeaderSize);
    {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
        file.resize(in ? file.size() : 0);
    }
    static const char kMagic[] = "SQLite format 3";
    bool fileIsStore = file.size() == DatabaseHeaderSize &&
                       std::equal(kMagic, kMagic + sizeof kMagic, file.begin());
    uint32_t identity = fileIsStore ? BigEndian32(file.data() + HeaderIdentityOffset) : 0;
    if (!LogIsForeign(identity, fileIsStore, ReadBytes(logPath))) return true;
    std::string aside = MoveToFreeName(logPath, ".foreign-");
    if (aside.empty()) return false;
    fs::remove(path + "-shm", ec);
    Log::Error("Progress store " + path +
               " has a log beside it that another store wrote; moved "
               "it to " +
               aside + " unread");
    return true;
}

uint32_t NewIdentity() {
    std::random_device device;
    uint32_t id = 0;
    while (id == 0) id = device() & 0x7fffffffu;  // user_version is a signed 32-bit field
    return id;
}

}  // namespace

struct KeyValueStore::Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* identify = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // The last commit failed; said once, not once per frame.
    bool failing = false;
    std::string reason;
    int failedCode = SQLITE_OK;

    ~Database() {
        for (sqlite3_stmt* statement : {begin, upsert, identify, commit, rollback})
            sqlite3_finalize(statement);
        sqlite3_close_v2(handle);
    }

    OpenOutcome Fail(int rc) {
        reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        failedCode = rc;
        return Classify(rc);
    }

    OpenOutcome Prepare(const char* sql, sqlite3_stmt** statement) {
        int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        return rc == SQLITE_OK ? OpenOutcome::Ok : Fail(rc);
    }

    OpenOutcome Exec(const std::string& sql) {
        int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenOutcome::Ok : Fail(rc);
    }

    OpenOutcome Connect(const std::string& path, Access access) {
        int rc = access == Access::ReadWrite
                     ? sqlite3_open_v2(path.c_str(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                     : sqlite3_open_v2(FileUri(path, access).c_str(), &handle,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, OpenBusyTimeoutMs);
        // SQLite quietly opens a file it may not write read-only.
        if (access == Access::ReadWrite && sqlite3_db_readonly(handle, "main") == 1)
            return Fail(SQLITE_READONLY);
        return OpenOutcome::Ok;
    }

    // Whether the file holds nothing yet, only this game's kv table, or something else.
    OpenOutcome CheckSchema(bool& empty) {
        sqlite3_stmt* schema = nullptr;
        if (OpenOutcome outcome = Prepare("SELECT name, sql FROM sqlite_master WHERE type = "
                                          "'table' ORDER BY name = 'kv' DESC",
                                          &schema);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        int rc = sqlite3_step(schema);
        empty = rc == SQLITE_DONE;
        bool ours =
            rc == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))) == "kv" &&
            sqlite3_column_text(schema, 1) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(schema, 1))) ==
                CreateTableSql;
        sqlite3_finalize(schema);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc);
        if (!empty && !ours) {
            reason = "it holds no key-value table of this game";
            return OpenOutcome::Damaged;
        }
        return OpenOutcome::Ok;
    }

    // Opens the file, checks that it is a sound store and reads every value into loaded. Only a
    // read-write connection is readied for commits.
    OpenOutcome Load(const std::string& path, Access access,
                     std::unordered_map<std::string, int>& loaded) {
        if (OpenOutcome outcome = Connect(path, access); outcome != OpenOutcome::Ok) return outcome;

        sqlite3_stmt* check = nullptr;
        if (OpenOutcome outcome = Prepare("PRAGMA integrity_check", &check);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        int rc = sqlite3_step(check);
        std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                  : "";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return Fail(rc);
        if (verdict != "ok") {
            // The first problem is enough for the log; the file itself is kept for a closer look.
            if (verdict.rfind("***", 0) == 0 && verdict.find('\n') != std::string::npos) {
                verdict.erase(0, verdict.find('\n') + 1);
            }
            reason = "integrity check failed: " + verdict.substr(0, verdict.find('\n'));
            return OpenOutcome::Damaged;
        }

        bool empty = false;
        if (OpenOutcome outcome = CheckSchema(empty); outcome != OpenOutcome::Ok) return outcome;

        if (access == Access::ReadWrite) {
            // Only now, so a file that is not ours is moved aside as it was.
            if (OpenOutcome outcome = Identify(); outcome != OpenOutcome::Ok) return outcome;
            // The write-ahead log keeps every commit whole across a kill; NORMAL skips the fsync
            // per commit, which only a power cut (not a crash of the game) can make us regret.
            if (OpenOutcome outcome = Exec("PRAGMA journal_mode=WAL"); outcome != OpenOutcome::Ok)
                return outcome;
            if (OpenOutcome outcome = Exec("PRAGMA synchronous=NORMAL"); outcome != OpenOutcome::Ok)
                return outcome;
            if (empty) {
                if (OpenOutcome outcome = Exec(CreateTableSql); outcome != OpenOutcome::Ok)
                    return outcome;
            }
        } else if (empty) {
            return OpenOutcome::Ok;
        }

        sqlite3_stmt* select = nullptr;
        if (OpenOutcome outcome = Prepare("SELECT key, value FROM kv", &select);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sqlite3_int64 value = sqlite3_column_int64(select, 1);
            if (value < INT_MIN || value > INT_MAX) {
                Log::Error("Progress store " + path + " holds " + std::to_string(value) +
                           " under \"" + key.substr(0, MaxSalvagedKeyLength) +
                           "\", which is no int; the key reads as absent");
                continue;
            }
            loaded[key] = static_cast<int>(value);
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) return Fail(rc);
        if (access != Access::ReadWrite) return OpenOutcome::Ok;

        for (auto [sql, statement] :
             {std::pair{"BEGIN IMMEDIATE", &begin}, std::pair{UpsertSql, &upsert},
              std::pair{"COMMIT", &commit}, std::pair{"ROLLBACK", &rollback}}) {
            if (OpenOutcome outcome = Prepare(sql, statement); outcome != OpenOutcome::Ok) {
                return outcome;
            }
        }
        sqlite3_busy_timeout(handle, BusyTimeoutMs);
        return OpenOutcome::Ok;
    }

    // Gives the file an identity of its own (once) and readies the statement that rewrites it in
    // every commit, which ties each transaction of the log to this file.
    OpenOutcome Identify() {
        sqlite3_stmt* read = nullptr;
        if (OpenOutcome outcome = Prepare("PRAGMA user_version", &read); outcome != OpenOutcome::Ok)
            return outcome;
        int rc = sqlite3_step(read);
        int64_t identity = rc == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
        sqlite3_finalize(read);
        if (rc != SQLITE_ROW) return Fail(rc);
        if (identity == 0) {
            // Written outside the log (which DELETE folds into the file first), so the file holds
            // its identity before any log frame does.
            identity = NewIdentity();
            if (OpenOutcome outcome = Exec("PRAGMA journal_mode=DELETE");
                outcome != OpenOutcome::Ok)
                return outcome;
            if (OpenOutcome outcome = Exec("PRAGMA user_version=" + std::to_string(identity));
                outcome != OpenOutcome::Ok)
                return outcome;
        }
        std::string sql = "PRAGMA user_version=" + std::to_string(identity);
        return Prepare(sql.c_str(), &identify);
    }
};

namespace {

// A value as an older or newer layout may hold it: an integer, an integral real or the decimal
// text of one. False for anything else.
bool SalvagedValue(sqlite3_stmt* select, int column, int& out) {
    sqlite3_int64 value = 0;
    switch (sqlite3_column_type(select, column)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(select, column);
            break;
        case SQLITE_FLOAT: {
            double real = sqlite3_column_double(select, column);
            if (!(real >= INT_MIN && real <= INT_MAX) ||
                real != static_cast<double>(static_cast<int>(real)))
                return false;
            value = static_cast<int>(real);
            break;
        }
        case SQLITE_TEXT: {
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                             static_cast<size_t>(sqlite3_column_bytes(select, column)));
            size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
            if (digits == 0 || digits > 10 ||
                text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
                return false;
            value = std::stoll(text);
            break;
        }
        default:
            return false;
    }
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Every row that can still be read from a damaged store: its table is read front to back and
// back to front, so one bad page loses at most the rows on it. Any kv table with a key and a
// value column counts, so the rows of an older or newer layout are kept too.
std::unordered_map<std::string, int> Salvage(const std::string& path) {
    std::unordered_map<std::string, int> rows;
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(FileUri(path, access).c_str(), &handle,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(handle);
            continue;
        }
        for (const char* sql : {"SELECT key, value FROM kv NOT INDEXED ORDER BY rowid",
                                "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid DESC",
                                "SELECT key, value FROM kv"}) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(handle, sql, -1, &select, nullptr) != SQLITE_OK) {
                sqlite3_finalize(select);
                continue;  // a table without rowid reads in its own order only
            }
            while (sqlite3_step(select) == SQLITE_ROW) {
                int value = 0;
                if (sqlite3_column_type(select, 0) != SQLITE_TEXT ||
                    !SalvagedValue(select, 1, value))
                    continue;
                std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                static_cast<size_t>(sqlite3_column_bytes(select, 0)));
                if (key.empty() || key.size() > MaxSalvagedKeyLength ||
                    key.find('\0') != std::string::npos)
                    continue;
                rows.emplace(std::move(key), value);
            }
            sqlite3_finalize(select);
        }
        sqlite3_close_v2(handle);
        if (!rows.empty()) break;
    }
    return rows;
}

// Makes path a sound store holding rows, committed and synced before it returns true.
bool WriteFreshStore(const std::string& path, const std::unordered_map<std::string, int>& rows,
                     std::string& error) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
    sqlite3* handle = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto exec = [&](const std::string& sql) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
    };
    exec("PRAGMA journal_mode=DELETE");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA user_version=" + std::to_string(NewIdentity()));
    exec("BEGIN IMMEDIATE");
    exec(CreateTableSql);
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(handle, UpsertSql, -1, &insert, nullptr);
    for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, it->second);
        rc = Run(insert) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    sqlite3_finalize(insert);
    exec("COMMIT");
    if (rc != SQLITE_OK) error = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    if (sqlite3_close(handle) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
    }
    return rc == SQLITE_OK;
}

void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Puts a fresh store holding rows in the place of the damaged file at path, keeping the damaged
// bytes (and their log) under the first free path + ".corrupt-<n>". The fresh store is whole on
// disk before it takes the name, and the name moves in one rename, so a kill at any moment leaves
// the damaged file or the whole fresh one at path. Returns the name the damaged file now has, or
// "" (and why) when nothing was changed.
std::string Repair(const std::string& path, const std::unordered_map<std::string, int>& rows,
                   std::string& error) {
    const std::string fresh = path + ".repair";
    if (!WriteFreshStore(fresh, rows, error)) return {};
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    }
    // A second name for the damaged file, or a copy where links can't be made.
    if (link(path.c_str(), aside.c_str()) != 0) {
        fs::copy_file(path, aside, ec);
        if (ec) {
            error = "no copy of it could be kept: " + ec.message();
            fs::remove(aside, ec);
            fs::remove(fresh, ec);
            return {};
        }
    }
    // Copied, not moved: until the rename the damaged file still needs its log.
    if (fs::exists(path + "-wal", ec)) fs::copy_file(path + "-wal", aside + "-wal", ec);
    SyncFolderOf(path);
    fs::rename(fresh, path, ec);
    if (ec) {
        error = "the fresh store could not take its place: " + ec.message();
        fs::remove(fresh, ec);
        return {};
    }
    // Left behind by a kill here, the old log is another store's and is set aside unreplayed.
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    SyncFolderOf(path);
    return aside;
}

enum class Claim { Writer, OtherWriter, Unknown };

// One writer per file: a lock beside it, held for the store's life. The lock goes with the
// process, so a killed game never leaves it behind. Where file locks lock nothing (a browser's
// tabs), the platform says whether this game may write.
Claim ClaimFile(const std::string& path, int& fd) {
    fd = -1;
    if (!MayWriteDataFolder()) return Claim::OtherWriter;
    fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Claim::Unknown;  // an unwritable folder: opening for writing fails anyway
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Claim::Writer;
    bool busy = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return busy ? Claim::OtherWriter : Claim::Unknown;
}

}  // namespace

namespace {

bool MayRead(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno != EACCES && errno != EPERM;
    close(fd);
    return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->path = path;
    if (path.empty()) return store;

    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) Log::Error("Could not create the folder " + folder.string() + ": " + ec.message());
    }

    if (ClaimFile(path, store->lockFd) == Claim::OtherWriter) {
        // Two writers would each save from their own copy and put the other's progress back.
        // This one reads the file as it stands, or what is still readable of it, and changes
        // nothing on disk.
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            Database reader;
            OpenOutcome outcome = reader.Load(path, access, store->values);
            if (outcome == OpenOutcome::Ok) break;
            store->values.clear();
            if (outcome == OpenOutcome::Damaged) {
                store->values = Salvage(path);
                break;
            }
        }
        Log::Error("Progress store " + path +
                   " is in use by another game; read its progress, but nothing of this session "
                   "will be saved");
        store->notice = "Sluice is already open: progress made in this window is not saved.";
        store->waitingForFile = true;
        return store;
    }

    store->OpenForWriting();
    return store;
}

void KeyValueStore::OpenForWriting() {
    std::unordered_map<std::string, int> loaded;
    auto opened = std::make_unique<Database>();
    OpenOutcome outcome = OpenOutcome::Unopenable;
    bool foreignLogStays = !SetAsideForeignLog(path);
    if (foreignLogStays) {
        opened->reason = "a log of another store lies beside it and could not be moved";
    } else {
        outcome = opened->Load(path, Access::ReadWrite, loaded);
    }

    if (outcome == OpenOutcome::Unopenable) {
        // Read what can be read (a read-only medium, a folder we may not write, a log we must not
        // replay); nothing of this session is saved.
        int firstCode = opened->failedCode;
        std::string firstReason = opened->reason;
        opened.reset();
        if ((firstCode & 0xff) == SQLITE_CANTOPEN && IsRegularFile(path) && !MayRead(path)) {
            // Moving it aside would bury the progress for good; the player can give it back.
            Log::Error("Progress store " + path +
                       " may not be read by this user, so its progress can't be loaded; it is "
                       "left as it is. Give this user read and write access to it (chmod u+rw '" +
                       path +
                       "', or chown it) and start the game again; until then nothing of "
                       "this session will be saved");
            notice =
                "Progress can't be loaded or saved: the save file may not be read "
                "(see the log).";
            return;
        }
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            if (access == Access::ReadOnly && foreignLogStays) continue;
            auto reader = std::make_unique<Database>();
            loaded.clear();
            outcome = reader->Load(path, access, loaded);
            if (outcome == OpenOutcome::Ok) {
                Log::Error("Progress store " + path + " can't be written (" + firstReason +
                           "); read its progress, but nothing of this session will be saved");
                notice = "Progress can't be saved: the save file can't be written.";
                values = std::move(loaded);
                return;
            }
            if (outcome == OpenOutcome::Damaged) {
                opened = std::move(reader);
                break;
            }
        }
        if (outcome == OpenOutcome::Unopenable && (firstCode & 0xff) == SQLITE_CANTOPEN &&
            IsRegularFile(path)) {
            // Readable, yet SQLite can't open it: as lost to us as a damaged one. A folder in
            // its place is not ours to move.
            outcome = OpenOutcome::Damaged;
        }
        if (!opened) {
            opened = std::make_unique<Database>();
            opened->reason = firstReason;
        }
    }

    if (outcome == OpenOutcome::Damaged) {
        std::string reason = opened->reason;
        opened.reset();  // closed before its name moves
        std::unordered_map<std::string, int> salvaged = Salvage(path);
        std::string error;
        std::string aside = Repair(path, salvaged, error);
        if (aside.empty()) {
            Log::Error("Progress store " + path + " is unreadable (" + reason +
                       ") and could not be replaced (" + error +
                       "); progress is kept in memory only");
            notice = "Progress can't be saved: the save file is damaged (see the log).";
            values = std::move(salvaged);
            return;
        }
        opened = std::make_unique<Database>();
        loaded.clear();
        outcome = opened->Load(path, Access::ReadWrite, loaded);
        if (outcome == OpenOutcome::Ok) {
            Log::Error("Progress store " + path + " is unreadable (" + reason + "); moved it to " +
                       aside + " and started a fresh store with the " +
                       std::to_string(salvaged.size()) + " values still readable from it");
            db = std::move(opened);
            values = std::move(loaded);
            WriteOverUnkeptRows();
            return;
        }
        loaded = std::move(salvaged);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("Progress store " + path + " could not be opened (" + opened->reason +
                   "); progress is kept in memory only");
        notice = "Progress can't be saved (see the log).";
        values = std::move(loaded);
        return;
    }
    db = std::move(opened);
    values = std::move(loaded);
    WriteOverUnkeptRows();
}

bool KeyValueStore::TakeOverIfFree() {
    if (!waitingForFile || ClaimFile(path, lockFd) != Claim::Writer) return false;
    waitingForFile = false;
    // Read anew: the game that held the file saved more than this window saw at its start, and
    // this window's own progress was never saved.
    std::unordered_map<std::string, int> own;
    for (const std::string& key : windowKeys)
        if (auto it = values.find(key); it != values.end()) own.insert(*it);
    values.clear();
    pending.clear();
    notice.clear();
    OpenForWriting();
    if (!db) return true;  // its own line and notice say why it still can't save
    Log::Info("Progress store " + path +
              " is free again: read the progress the other game saved, and this session's is "
              "saved from now on");
    for (const auto& [key, value] : own) SetInt(key, value);
    return true;
}

void KeyValueStore::KeepOnTakeOver(const std::string& key) {
    windowKeys.push_back(key);
}

KeyValueStore::~KeyValueStore() {
    Commit();
    db.reset();
    if (lockFd >= 0) close(lockFd);  // and with it the claim on the file
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    SLUICE_ASSERT(!key.empty(), "a stored value has a key");
    auto [it, inserted] = values.try_emplace(key, value);
    // Rewriting what is already there costs a disk write per frame for nothing.
    if (!inserted && it->second == value) return;
    it->second = value;
    pending[key] = value;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void KeyValueStore::Commit() {
    if (pending.empty()) return;
    if (!db) {
        pending.clear();
        return;
    }
    int rc = Run(db->begin);
    if (rc == SQLITE_DONE) rc = Run(db->identify);
    for (auto it = pending.begin(); rc == SQLITE_DONE && it != pending.end(); ++it) {
        sqlite3_bind_text(db->upsert, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(db->upsert, 2, it->second);
        rc = Run(db->upsert);
    }
    if (rc == SQLITE_DONE) rc = Run(db->commit);
    if (rc != SQLITE_DONE) {
        std::string reason = sqlite3_errmsg(db->handle);
        if (!sqlite3_get_autocommit(db->handle)) Run(db->rollback);
        // Keep the values pending: the next commit tries again with all of them.
        if (!db->failing) {
            Log::Error("Could not save progress to " + path + " (" + reason +
                       "); trying again at the next commit");
        }
        db->failing = true;
        return;
    }
    if (db->failing) Log::Info("Progress saves to " + path + " again");
    db->failing = false;
    KeepCommittedRows(path, pending);
    pending.clear();
}

void KeyValueStore::WriteOverUnkeptRows() {
    std::unordered_map<std::string, int> unkept = UnkeptRows(path);
    if (unkept.empty()) return;
    int changed = 0;
    for (const auto& [key, value] : unkept) {
        auto [it, inserted] = values.try_emplace(key, value);
        if (inserted || it->second != value) ++changed;
        it->second = value;
        // Even the rows the file already holds: committing them again is what clears them from
        // the journal.
        pending[key] = value;
    }
    if (changed > 0) {
        Log::Info("Progress store " + path + ": " + std::to_string(changed) +
                  " values committed in an earlier session had not reached it; written again");
    }
    Commit();
}

}  // namespace sluice
