#pragma once

#include <string>
#include <unordered_map>

namespace sluice {

// Asks for the files just written in the data folder to be kept. The desktop's file system keeps
// them by itself; the browser build's data folder lives in memory and reaches IndexedDB only
// when asked (the page writes it back soon after, and again when it is hidden or closed).
void KeepDataFolderWrites();

// The rows a commit of the store at storePath has just written. The browser's write-back to
// IndexedDB is asynchronous and a closing tab need not finish it, so there they also go at once
// into a small journal in the page's synchronous storage, cleared as IndexedDB takes them.
void KeepCommittedRows(const std::string& storePath,
                       const std::unordered_map<std::string, int>& rows);

// Rows an earlier session committed to the store at storePath that may never have reached its
// file's lasting copy; the store writes them over what it read. Empty on the desktop.
std::unordered_map<std::string, int> UnkeptRows(const std::string& storePath);

// Whether this game may write the data folder, as far as the platform knows: the desktop leaves
// it to the store's file lock; a browser's file locks lock nothing between two tabs of the page,
// so the page holds a lock of the browser's own and a tab without it only reads (until the tab
// holding it has gone).
bool MayWriteDataFolder();

}  // namespace sluice
