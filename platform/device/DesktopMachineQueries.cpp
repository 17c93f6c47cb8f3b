/*
 * Answers the machine queries on Linux, from sysinfo and the kernel's routing tables under /proc.
 */
#include <sys/sysinfo.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/MachineQueries.h"

namespace sluice {

namespace {
// A file that can't be opened gives empty text, which counts as no route.
std::string ReadAll(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

int MachineMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // `totalram` counts units of `mem_unit` bytes: 4194304 units of 4096 make 16384 MB.
    unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes / (1024ull * 1024ull));
}

bool MachineNetworkReachable() {
    return Device::HasDefaultRoute(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

Device::Platform MachinePlatformOfThisMachine() {
    return Device::Platform::Desktop;
}

}  // namespace sluice
