/*
 * Checks how the device decides that a network is reachable and that settings can stand in for the
 * real machine. The routing tables are passed in as text in the format of Linux's /proc/net files,
 * so the answer doesn't depend on the network of the machine running the tests.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"

namespace sluice::test {
namespace {

// The IPv4 table's heading row. Alone it is a table without routes, which the IPv6 cases use so
// that only the IPv6 text can decide.
constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(DeviceTest, ANetworkIsReachableWhenARouteLeavesTheMachine) {
    struct Case {
        const char* name;
        std::string ipv4, ipv6;
        bool reachable;
    };
    std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    // It has the same all-zero destination as the default route above, so the destination alone
    // can't decide; the flags and the interface differ.
    std::string v6Reject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    // A default route has destination and mask zero, but must also be up: flags 0003 include the
    // lowest bit, which marks a route as up, and 0002 don't. Text that can't be parsed counts as
    // no route.
    for (const Case& c : {
             Case{"a default route",
                  std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", "",
                  true},
             Case{"only the local net",
                  std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", "",
                  false},
             Case{"a default route that is down",
                  std::string(kHeader) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n", "",
                  false},
             Case{"nothing at all (no network)", kHeader, "", false},
             Case{"an IPv6 default route", kHeader, v6Default, true},
             Case{"IPv6 says unreachable", kHeader, v6Reject, false},
             Case{"unreadable tables", "garbage", "more garbage\n", false},
         }) {
        EXPECT_EQ(Device::HasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.name;
    }
}

TEST(DeviceTest, SettingsPretendAnotherDevice) {
    Device::Settings settings;
    settings.systemMemoryMB = 3072;
    settings.network = Device::Network::NotReachable;
    settings.platform = Device::Platform::IPhonePlayer;
    // The given values win over what the machine would report, so the result is the same on a
    // connected machine.
    Device device(settings);
    EXPECT_EQ(device.SystemMemorySize(), 3072);
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_EQ(device.GetPlatform(), Device::Platform::IPhonePlayer);
    EXPECT_GT(Device().SystemMemorySize(), 0) << "the machine's own memory";
}

}  // namespace
}  // namespace sluice::test
