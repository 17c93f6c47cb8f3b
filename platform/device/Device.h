#pragma once

#include <string>

#include "platform/engine/EnginePlugin.h"

namespace sluice {

// What the game asks of the device it runs on: the platform, the memory size and whether a
// network is reachable. The desktop build plays the Android road (the mouse is the finger, Escape
// the back key); the settings let a run pretend to be another device. Unless told, the platform is
// the machine's: the desktop, or in a browser the phone's it runs on.
class Device : public EnginePlugin {
  public:
    enum class Platform { Android, IPhonePlayer, Desktop };
    enum class Network { Query, Reachable, NotReachable };

    struct Settings {
        Platform platform = Platform::Android;
        int systemMemoryMB = -1;  // < 0: the machine's own
        Network network = Network::Query;
    };

    Device() = default;
    explicit Device(Settings settings) : settings(settings) {}

    Platform GetPlatform() const { return settings.platform; }
    // Megabytes of physical memory.
    int SystemMemorySize() const;
    // Like a phone's reachability flag: a route to some network exists; it says nothing of
    // whether a far server answers, and it is read afresh at every call.
    bool IsNetworkReachable() const;

    // The queries behind them, for tests: the kernel's routing tables (IPv4 and IPv6) as text.
    static bool HasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes);
    static bool ParsePlatform(const std::string& name, Platform& out);
    // The platform of the machine we run on.
    static Platform MachinePlatform();

  private:
    Settings settings;
};

}  // namespace sluice
