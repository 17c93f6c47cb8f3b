#include "store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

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

enum class OpenOutcome { Ok, Corrupt, Failed };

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

OpenOutcome Classify(int rc, const std::string& path) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenOutcome::Corrupt;
        case SQLITE_CANTOPEN:
            // A file we may not read is as lost to us as a damaged one; a folder in its place is
            // not ours to move.
            return IsRegularFile(path) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
        default:
            // Busy, out of space, read-only: the file may be fine, so it stays where it is.
            return OpenOutcome::Failed;
    }
}

// Moves a damaged file (and the log that belongs to it) to the first free path + ".corrupt-<n>".
// Returns the new path, or an empty string when the move failed.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) return {};
    // A stale log would be replayed into the fresh file.
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace

struct KeyValueStore::Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // The last commit failed; said once, not once per frame.
    bool failing = false;
    std::string reason;

    ~Database() {
        for (sqlite3_stmt* statement : {begin, upsert, commit, rollback})
            sqlite3_finalize(statement);
        sqlite3_close_v2(handle);
    }

    OpenOutcome Fail(int rc, const std::string& path) {
        reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        return Classify(rc, path);
    }

    OpenOutcome Prepare(const char* sql, sqlite3_stmt** statement, const std::string& path) {
        int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        return rc == SQLITE_OK ? OpenOutcome::Ok : Fail(rc, path);
    }

    // Opens the file, checks that it is a sound store and reads every value into loaded.
    OpenOutcome Load(const std::string& path, std::unordered_map<std::string, int>& loaded) {
        int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(rc, path);
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, BusyTimeoutMs);

        sqlite3_stmt* check = nullptr;
        if (OpenOutcome outcome = Prepare("PRAGMA integrity_check", &check, path);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        rc = sqlite3_step(check);
        std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                  : "";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return Fail(rc, path);
        if (verdict != "ok") {
            // The first problem is enough for the log; the file itself is kept for a closer look.
            if (verdict.rfind("***", 0) == 0 && verdict.find('\n') != std::string::npos) {
                verdict.erase(0, verdict.find('\n') + 1);
            }
            reason = "integrity check failed: " + verdict.substr(0, verdict.find('\n'));
            return OpenOutcome::Corrupt;
        }

        sqlite3_stmt* schema = nullptr;
        if (OpenOutcome outcome = Prepare("SELECT name, sql FROM sqlite_master WHERE type = "
                                          "'table' ORDER BY name = 'kv' DESC",
                                          &schema, path);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        rc = sqlite3_step(schema);
        bool empty = rc == SQLITE_DONE;
        bool ours =
            rc == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))) == "kv" &&
            sqlite3_column_text(schema, 1) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(schema, 1))) ==
                CreateTableSql;
        sqlite3_finalize(schema);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, path);
        if (!empty && !ours) {
            reason = "it holds no key-value table of this game";
            return OpenOutcome::Corrupt;
        }

        // Only now, so a file that is not ours is moved aside as it was. The write-ahead log keeps
        // every commit whole across a kill; NORMAL skips the fsync per commit, which only a power
        // cut (not a crash of the game) can make us regret.
        rc = sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, path);
        rc = sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, path);
        if (empty) {
            rc = sqlite3_exec(handle, CreateTableSql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, path);
        }

        sqlite3_stmt* select = nullptr;
        if (OpenOutcome outcome = Prepare("SELECT key, value FROM kv", &select, path);
            outcome != OpenOutcome::Ok) {
            return outcome;
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sqlite3_int64 value = sqlite3_column_int64(select, 1);
            if (value < INT_MIN || value > INT_MAX) {
                Log::Error("Progress store " + path + " holds " + std::to_string(value) +
                           " under \"" + key + "\", which is no int; the key reads as absent");
                continue;
            }
            loaded[key] = static_cast<int>(value);
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) return Fail(rc, path);

        for (auto [sql, statement] :
             {std::pair{"BEGIN IMMEDIATE", &begin}, std::pair{UpsertSql, &upsert},
              std::pair{"COMMIT", &commit}, std::pair{"ROLLBACK", &rollback}}) {
            if (OpenOutcome outcome = Prepare(sql, statement, path); outcome != OpenOutcome::Ok) {
                return outcome;
            }
        }
        return OpenOutcome::Ok;
    }
};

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

    auto db = std::make_unique<Database>();
    std::unordered_map<std::string, int> loaded;
    OpenOutcome outcome = db->Load(path, loaded);
    if (outcome == OpenOutcome::Corrupt) {
        std::string reason = db->reason;
        db.reset();  // the file must be closed before it can be moved
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("Progress store " + path + " is unreadable (" + reason +
                       ") and could not be moved aside; progress is kept in memory only");
            return store;
        }
        Log::Error("Progress store " + path + " is unreadable (" + reason + "); moved it to " +
                   aside + " and started a fresh store");
        db = std::make_unique<Database>();
        loaded.clear();
        outcome = db->Load(path, loaded);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("Progress store " + path + " could not be opened (" + db->reason +
                   "); progress is kept in memory only");
        return store;
    }
    store->db = std::move(db);
    store->values = std::move(loaded);
    return store;
}

KeyValueStore::~KeyValueStore() {
    Commit();
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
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
    pending.clear();
}

}  // namespace sluice
