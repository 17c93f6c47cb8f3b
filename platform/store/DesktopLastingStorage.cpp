#include "platform/store/LastingStorage.h"

namespace sluice {

void KeepDataFolderWrites() {}

}  // namespace sluice
