#pragma once

#include <memory>
#include <string>

#include "platform/ads/DesktopAdsSdk.h"
#include "platform/analytics/DesktopAnalyticsSdk.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace sluice {

// The device and the desktop SDK stand-ins a run is given. The files of the stand-ins default to
// the data folder ("analytics.jsonl", "ads-consent").
struct PlatformSettings {
    Device::Settings device;
    DesktopAdsSdk::Settings ads;
    DesktopAnalyticsSdk::Settings analytics;
    std::string language;  // a language code that goes before the stored and the system's
};

// The game's engine (MakeGameEngine) with the desktop's services: the machine as the device, and
// the stand-ins of the phones' ads and analytics SDKs.
std::unique_ptr<Engine> MakeDesktopGame(EngineConfig config, PlatformSettings platform = {});

}  // namespace sluice
