/*
 * Implements the LastingStorage calls as no-ops: nothing is journaled, no rows come back and
 * writing is allowed.
 */
#include "platform/store/LastingStorage.h"

namespace sluice {

void KeepDataFolderWrites() {}

void KeepCommittedRows(const std::string&, const std::unordered_map<std::string, int>&) {}

std::unordered_map<std::string, int> UnkeptRows(const std::string&) {
    return {};
}

bool MayWriteDataFolder() {
    return true;
}

}  // namespace sluice
