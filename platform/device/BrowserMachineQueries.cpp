#include <emscripten.h>

#include "platform/device/MachineQueries.h"

namespace sluice {

namespace {
// The bodies are JavaScript, which clang-format would break.
// clang-format off

// navigator.deviceMemory is in gigabytes, rounded and capped by the browser (Chromium says at
// most 8); Safari and Firefox don't tell. Not knowing counts as a small phone: 4 GB.
EM_JS(int, BrowserMemoryMB, (), {
    var gb = (typeof navigator !== "undefined" && navigator.deviceMemory) || 4;
    return Math.round(gb * 1024);
});
// Under node (the headless runs) there is no navigator: some network counts as there.
EM_JS(int, BrowserOnline, (), {
    if (typeof navigator === "undefined" || navigator.onLine === undefined) return 1;
    return navigator.onLine ? 1 : 0;
});
// 1 on an iPhone or iPad, 2 on an Android phone, 0 elsewhere.
EM_JS(int, BrowserPhone, (), {
    if (typeof navigator === "undefined") return 0;
    var ua = navigator.userAgent || "";
    // iPadOS presents itself as a Mac with a touch screen.
    var ipad = /Macintosh/.test(ua) && navigator.maxTouchPoints > 1;
    if (/iPhone|iPad|iPod/.test(ua) || ipad) return 1;
    return /Android/.test(ua) ? 2 : 0;
});

// clang-format on
}  // namespace

int MachineMemoryMB() {
    return BrowserMemoryMB();
}

bool MachineNetworkReachable() {
    return BrowserOnline() != 0;
}

Device::Platform MachinePlatformOfThisMachine() {
    switch (BrowserPhone()) {
        case 1:
            return Device::Platform::IPhonePlayer;
        case 2:
            return Device::Platform::Android;
        default:
            return Device::Platform::Desktop;
    }
}

}  // namespace sluice
