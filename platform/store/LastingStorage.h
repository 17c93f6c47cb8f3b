#pragma once

namespace sluice {

// Asks for the files just written in the data folder to be kept. The desktop's file system keeps
// them by itself; the browser build's data folder lives in memory and reaches IndexedDB only
// when asked (the page writes it back soon after, and again when it is hidden or closed).
void KeepDataFolderWrites();

}  // namespace sluice
