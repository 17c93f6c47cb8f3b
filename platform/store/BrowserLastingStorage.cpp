#include <emscripten.h>

#include "platform/store/LastingStorage.h"

namespace sluice {

// The page defines sluiceKeepData (web/shell.js); a run under node has none and needs none.
void KeepDataFolderWrites() {
    // clang-format off
    EM_ASM({
        if (typeof Module !== "undefined" && Module.sluiceKeepData) Module.sluiceKeepData();
    });
    // clang-format on
}

}  // namespace sluice
