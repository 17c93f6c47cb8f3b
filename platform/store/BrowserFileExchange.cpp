#include <emscripten.h>

#include "platform/store/FileExchange.h"

namespace sluice {

namespace {

constexpr const char* kPickedPath = "/tmp/sluice-picked";

// clang-format off
EM_JS(void, OfferBlob, (const char* name, const char* bytes, int size), {
    var data = HEAPU8.slice(bytes, bytes + size);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([data], {type: "application/json"}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
});

// The chosen file's first maxBytes + 1 bytes go into the in-memory file system; the game takes
// them at its next frame. An oversized file is cut there, so it still reads as too big.
EM_JS(void, OpenPicker, (const char* path, int maxBytes), {
    var target = UTF8ToString(path);
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.onchange = function() {
        var file = input.files && input.files[0];
        if (!file) return;
        file.slice(0, maxBytes + 1).arrayBuffer().then(function(buffer) {
            FS.writeFile(target, new Uint8Array(buffer));
            Module.sluicePickedName = file.name;
        });
    };
    input.click();
});

EM_JS(int, TakePickedName, (char* out, int size), {
    var name = Module.sluicePickedName;
    if (name === undefined) return 0;
    Module.sluicePickedName = undefined;
    stringToUTF8(name, out, size);
    return 1;
});

EM_JS(int, HasDocument, (), {
    return typeof document !== "undefined" ? 1 : 0;
});
// clang-format on

}  // namespace

bool FileExchange::InBrowser() {
    // Under node (the level checks) there is no page to download to.
    return HasDocument() != 0;
}

bool FileExchange::Download(const std::string& fileName, const std::string& bytes) {
    if (!InBrowser()) return false;
    OfferBlob(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

bool FileExchange::Pick(std::size_t maxBytes) {
    if (!InBrowser()) return false;
    OpenPicker(kPickedPath, static_cast<int>(maxBytes));
    return true;
}

bool FileExchange::TakePicked(std::string& path, std::string& name) {
    if (!InBrowser()) return false;
    char picked[256];
    if (!TakePickedName(picked, sizeof picked)) return false;
    name = picked;
    path = kPickedPath;
    return true;
}

}  // namespace sluice
