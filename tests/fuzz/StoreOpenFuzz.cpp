// Any bytes as a progress store and the log beside it: opened, read, written and opened again.
// Whatever the file held, the store opens, and what it saves comes back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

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

    sluice::LogCapture quiet;
    {
        auto store = sluice::KeyValueStore::Open(path.string());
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
