// Any bytes as a touch script: parsed or refused with a line number, then fed into input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sluice::LogCapture quiet;
    sluice::InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    // Presses find a button for some names, as the game's locator would.
    script.SetLocator([](const std::string& name, sluice::Vec2& at) {
        at = {static_cast<float>(name.size()), 1};
        return name.size() % 2 == 0;
    });
    sluice::Input input;
    float last = script.Events().empty() ? 0 : script.Events().back().at;
    for (float now = 0; now <= last + 1 && now < 60; now += 1.0f / 60.0f) {
        input.BeginFrame();
        script.Feed(input, now);
    }
    return 0;
}
