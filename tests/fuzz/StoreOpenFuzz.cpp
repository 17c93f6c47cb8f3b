// Any bytes as a progress store and the log beside it: opened, read, written and opened again.
// Whatever the file held, the store opens, every row plain SQLite can still read of it is kept,
// and what it saves comes back.
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// The integer rows of a kv table that SQLite reads from the file as it stands; a key met twice
// (a table without a key constraint) has no one value to keep and is left out.
std::map<std::string, int> ReadableRows(const fs::path& path) {
    std::map<std::string, int> rows;
    std::map<std::string, int> seen;
    sqlite3* db = nullptr;
    std::string uri = "file:" + path.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                if (sqlite3_column_type(select, 0) != SQLITE_TEXT ||
                    sqlite3_column_type(select, 1) != SQLITE_INTEGER)
                    continue;
                std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                static_cast<size_t>(sqlite3_column_bytes(select, 0)));
                sqlite3_int64 value = sqlite3_column_int64(select, 1);
                if (key.empty() || key.size() > 256 || key.find('\0') != std::string::npos ||
                    value < INT_MIN || value > INT_MAX || key == "fuzz")
                    continue;
                if (++seen[key] == 1)
                    rows[key] = static_cast<int>(value);
                else
                    rows.erase(key);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

void Write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

// The input is the file, then optionally "WAL!" and the log.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder =
        fs::temp_directory_path() / ("sluice-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "sluice.db";

    const uint8_t* split = static_cast<const uint8_t*>(memmem(data, size, "WAL!", 4));
    size_t fileSize = split ? static_cast<size_t>(split - data) : size;
    Write(path, data, fileSize);
    if (split) Write(folder / "sluice.db-wal", split + 4, size - fileSize - 4);

    // With a log beside it SQLite's own reading may replay what the store rightly sets aside.
    const auto readable = split ? std::map<std::string, int>() : ReadableRows(path);

    sluice::LogCapture quiet;
    {
        auto store = sluice::KeyValueStore::Open(path.string());
        for (const auto& [key, value] : readable)
            if (store->GetInt(key, value ^ 1) != value) abort();  // readable, yet not kept
        store->GetInt("Level", 0);
        store->SetInt("Level", store->GetInt("Level", 0) + 1);
        store->SetInt("fuzz", 7);
        store->Commit();
        if (store->CanSave()) {
            auto again = sluice::KeyValueStore::Open(path.string());
            if (again->GetInt("fuzz", 0) != 7) abort();  // saved, yet lost
        }
    }
    return 0;
}
