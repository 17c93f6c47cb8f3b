#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/engine/EnginePlugin.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace sluice {

class KeyValueStore;

struct EngineConfig {
    std::string dataDir;                 // where the store lives; empty keeps it in memory
    std::vector<std::string> assetDirs;  // searched in order for resources
    int screenWidth = 540;               // pixels
    int screenHeight = 960;
    bool headless = true;
    int maxPhysicsStepsPerFrame = 5;  // a slow frame slows the game down instead of piling up steps
};

// A scene load in progress; done on a later frame.
struct AsyncSceneLoad {
    int sceneNumber = 0;
    bool isDone = false;
    float progress = 0;
    std::vector<std::function<void()>> completed;
};

// The runtime: one clock, one input, one store, the active scene and the survivors of scene
// loads. Frame() is the one entry the desktop loop, the headless simulation and tests drive.
class Engine {
  public:
    Engine(EngineConfig config, std::unique_ptr<ComponentRegistry> registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Replaces the active scene with scene number n ("Scenes/Scene n"). Called inside a frame it
    // takes effect at the end of that frame; outside a frame, at once. False if it doesn't exist.
    bool LoadScene(int sceneNumber);
    // Builds the scene on a later frame; completion callbacks run once it is active.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int sceneNumber);

    // One frame of dt real seconds: input, physics steps, per-frame callbacks, sequences.
    void Frame(float dt);
    // Application quit: every quit callback, then the store is committed.
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }

    Scene& GetActiveScene() {
        SLUICE_ASSERT(activeScene);
        return *activeScene;
    }
    bool HasActiveScene() const { return activeScene != nullptr; }
    Scene& GetPersistentScene() { return *persistentScene; }
    Time& GetTime() { return time; }
    Input& GetInput() { return input; }
    KeyValueStore& GetStore() {
        SLUICE_ASSERT(store);
        return *store;
    }
    Resources& GetResources() { return *resources; }
    const ComponentRegistry& GetRegistry() const { return *registry; }
    FramePacing& GetFramePacing() { return pacing; }
    const EngineConfig& GetConfig() const { return config; }
    int ScreenWidth() const { return config.screenWidth; }
    int ScreenHeight() const { return config.screenHeight; }
    void SetScreenSize(int width, int height);
    bool InFrame() const { return inFrame; }

    // Plug-ins by the type the game asks for (an SDK's interface); a second one replaces the
    // first. GetPlugin makes a default one on first use, for plug-ins that need no settings.
    template <class T>
    void SetPlugin(std::unique_ptr<T> plugin) {
        SetPluginOf(typeid(T), std::move(plugin));
    }
    template <class T>
    T* FindPlugin() const {
        return static_cast<T*>(FindPluginOf(typeid(T)));
    }
    template <class T>
    T& GetPlugin() {
        if (T* found = FindPlugin<T>()) return *found;
        auto made = std::make_unique<T>();
        T& raw = *made;
        SetPlugin<T>(std::move(made));
        return raw;
    }

    // Hooks for the platform layers that draw and play (called once per frame).
    std::vector<std::function<void()>> afterFrame;
    // Run when the engine goes, after its scenes and before its store.
    std::vector<std::function<void()>> onShutdown;
    // Run when a store that could only read its file (another game held it) has taken it over.
    std::vector<std::function<void()>> onStoreTakenOver;

  private:
    void ActivateScene(int sceneNumber);
    void RunPhase(const std::function<void(Scene&)>& phase);
    void SetPluginOf(std::type_index type, std::unique_ptr<EnginePlugin> plugin);
    EnginePlugin* FindPluginOf(std::type_index type) const;

    EngineConfig config;
    std::unique_ptr<ComponentRegistry> registry;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Resources> resources;
    std::vector<std::pair<std::type_index, std::unique_ptr<EnginePlugin>>> plugins;
    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> activeScene;
    Time time;
    Input input;
    FramePacing pacing;
    float physicsAccumulator = 0;
    float nextFileClaim = 0;  // real time of the next try at a save file another game held
    int pendingScene = -1;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads;
    bool inFrame = false;
    bool quitRequested = false;
    bool quitDone = false;
};

}  // namespace sluice
