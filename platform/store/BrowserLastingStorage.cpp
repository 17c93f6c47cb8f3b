#include <emscripten.h>

#include "platform/store/LastingStorage.h"

namespace sluice {

// The page defines sluiceKeepData (web/shell.js); a run under node has none and needs none.
void KeepDataFolderWrites() {
    EM_ASM({
        if (typeof Module !== 'undefined' && Module.sluiceKeepData) Module.sluiceKeepData();
    });
}

}  // namespace sluice
