// Any bytes as the first level, played for two seconds of game time in the real game scene with
// a finger digging across the screen: bad content is refused or played, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DesktopServices.h"
#include "game/core/Gamedata.h"
#include "platform/base/Log.h"
#include "platform/engine/Simulation.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kPlaySeconds = 2.0f;

const std::filesystem::path& LevelFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("sluice-fuzz-level-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Levels");
        return dir;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(LevelFolder() / "Levels" / "Level (1).json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sluice::LogCapture quiet;
    sluice::EngineConfig config;
    config.assetDirs = {LevelFolder().string()};
    sluice::Simulation sim(sluice::MakeDesktopGame(config));
    sluice::Gamedata::SetLevelIndex(0);
    sim.GetEngine().GetStore().SetInt("gameStart", 1);
    sim.LoadScene(1);
    sim.Advance(0.5f);
    sim.Press({100, 500});
    for (int i = 0; i < 30; ++i) {
        sim.Move({100.0f + i * 10.0f, 500.0f + i * 8.0f});
        sim.Frames(1);
    }
    sim.Release();
    sim.Advance(kPlaySeconds - 1.0f);
    return 0;
}
