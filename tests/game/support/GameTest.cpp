/*
 * Builds a headless game for a test and offers lookups by name, a world-to-screen conversion and
 * the run's summary. A GameStart goes through Make, which creates the engine and fills its store;
 * the Simulation takes that engine over, and the constructor then loads the scene, so scene code
 * finds the prepared values from the start.
 */
#include "GameTest.h"

#include "game/core/GameComponents.h"
#include "game/core/Gamedata.h"
#include "game/core/LanguageSetting.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

#ifndef SLUICE_TEST_ASSETS_DIR
#define SLUICE_TEST_ASSETS_DIR "tests/assets"
#endif

namespace sluice::test {

namespace {
std::unique_ptr<Engine> Make(const GameStart& start) {
    EngineConfig config;
    config.assetDirs = start.assetDirs;
    config.screenWidth = start.screenWidth;
    config.screenHeight = start.screenHeight;
    config.dataDir = start.dataDir;
    auto engine = MakeGameEngine(config, start.platform);
    Gamedata::SetLevelIndex(start.levelIndex);
    // These keys are written after the level index, so a "Level" entry in the map replaces
    // levelIndex.
    for (auto& [key, value] : start.store) engine->GetStore().SetInt(key, value);
    // As the game does after its command line's --set: a stored language counts.
    LanguageSetting::Apply(*engine, start.platform.language);
    return engine;
}
}  // namespace

PlatformSettings TestPlatform() {
    PlatformSettings platform;
    platform.device.network = Device::Network::Reachable;
    platform.device.systemMemoryMB = 8192;
    platform.ads.instant = true;
    platform.analytics.latencySeconds = 0;
    return platform;
}

std::string TestLevels(const std::string& folder) {
    return std::string(SLUICE_TEST_ASSETS_DIR) + "/Levels/" + folder;
}

// sim is declared before engine in the class, so it exists by the time the reference is bound to
// its engine.
GameTest::GameTest(const GameStart& start) : sim(Make(start)), engine(sim.GetEngine()) {
    engine.LoadScene(start.scene);
}

GameTest::~GameTest() = default;

Node* GameTest::Find(const std::string& name) {
    Node* found = nullptr;
    GetScene().ForEachNode([&](Node& n) {
        // The walk goes on after a match, so the test on found keeps the first node of that name.
        if (!found && n.name == name) found = &n;
    });
    return found;
}

bool GameTest::Shown(const std::string& name) {
    Node* n = Find(name);
    return n && n->IsActiveInHierarchy();
}

Vec2 GameTest::ScreenOf(Vec3 world) {
    Camera* camera = Camera::Main(GetScene());
    // Without a main camera the result is the zero vector.
    return camera ? camera->WorldToScreenPoint(world).XY() : Vec2{};
}

nlohmann::ordered_json GameTest::Summary() {
    return RunSummary(engine, sim.FrameCount());
}

}  // namespace sluice::test
