#pragma once

#include "platform/device/Device.h"

// What Device reads from the machine itself; one implementation per build (the desktop's reads
// the kernel, the browser's asks the browser).
namespace sluice {

// Megabytes of physical memory; 0 when unknown.
int MachineMemoryMB();
bool MachineNetworkReachable();
Device::Platform MachinePlatformOfThisMachine();

}  // namespace sluice
