#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace {

// The page defines Module.sluiceJournal and sluiceKeepData (web/page-pre.js); a run under node
// has neither and needs neither.
// clang-format off
EM_JS(void, BrowserJournalRow, (const char* key, int value), {
    if (Module.sluiceJournal) Module.sluiceJournal.row(UTF8ToString(key), value);
});
EM_JS(void, BrowserJournalWrite, (const char* store), {
    if (Module.sluiceJournal) Module.sluiceJournal.write(UTF8ToString(store));
});
EM_JS(int, BrowserJournalSize, (const char* store), {
    return Module.sluiceJournal ? lengthBytesUTF8(Module.sluiceJournal.read(UTF8ToString(store))) : 0;
});
EM_JS(void, BrowserJournalRead, (const char* store, char* out, int size), {
    stringToUTF8(Module.sluiceJournal ? Module.sluiceJournal.read(UTF8ToString(store)) : "", out, size);
});
// clang-format on

}  // namespace

void KeepDataFolderWrites() {
    // clang-format off
    EM_ASM({
        if (typeof Module !== "undefined" && Module.sluiceKeepData) Module.sluiceKeepData();
    });
    // clang-format on
}

void KeepCommittedRows(const std::string& storePath,
                       const std::unordered_map<std::string, int>& rows) {
    for (const auto& [key, value] : rows) BrowserJournalRow(key.c_str(), value);
    BrowserJournalWrite(storePath.c_str());
    KeepDataFolderWrites();
}

std::unordered_map<std::string, int> UnkeptRows(const std::string& storePath) {
    std::unordered_map<std::string, int> rows;
    int size = BrowserJournalSize(storePath.c_str());
    if (size <= 0) return rows;
    std::string text(static_cast<size_t>(size) + 1, '\0');
    BrowserJournalRead(storePath.c_str(), text.data(), size + 1);
    text.resize(static_cast<size_t>(size));
    // One "key<TAB>value" a line, as the page's journal hands them over.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t tab = line.rfind('\t');
        if (tab == std::string::npos || tab == 0) continue;
        bool read = false;
        int value = 0;
        try {
            size_t used = 0;
            value = std::stoi(line.substr(tab + 1), &used);
            read = used == line.size() - tab - 1;
        } catch (const std::exception&) {
        }
        if (read) {
            rows[line.substr(0, tab)] = value;
        } else {
            Log::Error("Progress journal of " + storePath + ": skipped the damaged row '" + line +
                       "'");
        }
    }
    return rows;
}

// web/page-pre.js sets sluiceHoldsData from navigator.locks; a run under node has no page and
// no other tab.
bool MayWriteDataFolder() {
    // clang-format off
    return EM_ASM_INT({
        return typeof Module === "undefined" || Module.sluiceHoldsData !== false ? 1 : 0;
    }) != 0;
    // clang-format on
}

}  // namespace sluice
