// Any bytes as a content file: the loader builds a tree or says why not, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/GameComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto registry = sluice::MakeGameRegistry();
    sluice::LogCapture quiet;
    sluice::ContentLoader loader(*registry);
    auto roots =
        loader.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const auto& root : roots) sluice::CloneTree(*root, *registry);
    return 0;
}
