#include "platform/device/Device.h"

#include <sstream>

#include "platform/device/MachineQueries.h"

namespace sluice {

namespace {
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// /proc/net/route: "Iface Destination Gateway Flags ..." with hex fields, one header line.
bool HasIpv4DefaultRoute(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        if (iface == "lo") continue;
        unsigned flagBits = std::stoul(flags, nullptr, 16);
        if (destination == "00000000" && (flagBits & kRouteUp)) return true;
    }
    return false;
}

// /proc/net/ipv6_route: "dest destlen src srclen nexthop metric refcnt use flags iface", no
// header; the default route has a zero destination of length 0.
bool HasIpv6DefaultRoute(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string dest, destLen, src, srcLen, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> refs >> use >>
              flags >> iface))
            continue;
        if (iface == "lo" || destLen != "00") continue;
        if (dest.find_first_not_of('0') != std::string::npos) continue;
        // An unreachable default (a "reject" route) is how a machine without IPv6 says no.
        constexpr unsigned kReject = 0x200;
        unsigned flagBits = std::stoul(flags, nullptr, 16);
        if ((flagBits & kRouteUp) && !(flagBits & kReject)) return true;
    }
    return false;
}
}  // namespace

int Device::SystemMemorySize() const {
    if (settings.systemMemoryMB >= 0) return settings.systemMemoryMB;
    return MachineMemoryMB();
}

bool Device::IsNetworkReachable() const {
    switch (settings.network) {
        case Network::Reachable:
            return true;
        case Network::NotReachable:
            return false;
        case Network::Query:
            break;
    }
    return MachineNetworkReachable();
}

bool Device::HasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes) {
    try {
        return HasIpv4DefaultRoute(ipv4Routes) || HasIpv6DefaultRoute(ipv6Routes);
    } catch (const std::exception&) {
        return false;  // a table we can't read says nothing is reachable
    }
}

Device::Platform Device::MachinePlatform() {
    return MachinePlatformOfThisMachine();
}

bool Device::ParsePlatform(const std::string& name, Platform& out) {
    if (name == "android") {
        out = Platform::Android;
    } else if (name == "ios") {
        out = Platform::IPhonePlayer;
    } else if (name == "desktop") {
        out = Platform::Desktop;
    } else {
        return false;
    }
    return true;
}

}  // namespace sluice
