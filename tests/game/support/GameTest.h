#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Simulation.h"

namespace sluice::test {

// Where the tests' own levels live (each a folder to put before the game's assets).
std::string TestLevels(const std::string& folder);

// The device and SDK stand-ins of a test: online, 8 GB of memory, the Android road, and ads and
// analytics that answer on the next frame with the consent given.
PlatformSettings TestPlatform();

struct GameStart {
    std::vector<std::string> assetDirs;  // searched before the game's own assets
    int levelIndex = 0;                  // written to "Level" before the scene loads
    std::map<std::string, int> store;    // further keys written before the scene loads
    int screenWidth = 540;
    int screenHeight = 960;
    int scene = 1;
    std::string dataDir;  // empty: the store lives in memory
    PlatformSettings platform = TestPlatform();
};

// The real game, headless: its engine with every component, its store, and the scene
// loaded, before its first frame. Drive it through `sim`.
class GameTest {
  public:
    explicit GameTest(const GameStart& start);
    ~GameTest();

    Simulation sim;
    Engine& engine;
    Scene& GetScene() { return engine.GetActiveScene(); }

    // A node of the active scene by name (first in draw order, switched off or not).
    Node* Find(const std::string& name);
    // Whether a node by that name is showing.
    bool Shown(const std::string& name);
    template <class T>
    T* Get() {
        return GetScene().FindObjectOfType<T>(true);
    }
    // Screen pixels of a world point through the main camera.
    Vec2 ScreenOf(Vec3 world);
    // The headless run's summary line.
    nlohmann::ordered_json Summary();
};

}  // namespace sluice::test
