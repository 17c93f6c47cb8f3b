/*
 * Drives the game frame by frame over two scenes: a persistent one that outlives scene loads and
 * an active one that ActivateScene replaces. Frame fixes the order: finished async loads, clock,
 * input and plug-ins, starts, physics steps, updates and hooks, then a pending scene swap and the
 * store commit. The inFrame flag ties loading to that order: LoadScene swaps at once outside a
 * frame, but inside one it leaves the number in pendingScene for the frame's end.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {

namespace {
constexpr const char* kStoreFileName = "sluice.db";
// Like a real clock's hiccup guard: one very slow frame never advances the game by more.
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
// Soon enough that the strip goes while the player looks; a lock try costs next to nothing.
constexpr float kFileClaimInterval = 2.0f;

std::string SceneResource(int sceneNumber) {
    return "Scenes/Scene " + std::to_string(sceneNumber);
}
}  // namespace

Engine::Engine(EngineConfig cfg, std::unique_ptr<ComponentRegistry> reg)
    : config(std::move(cfg)), registry(std::move(reg)) {
    if (!registry) registry = std::make_unique<ComponentRegistry>();
    std::string storePath;
    if (!config.dataDir.empty())
        storePath = (std::filesystem::path(config.dataDir) / kStoreFileName).string();
    store = KeyValueStore::Open(storePath);
    resources = std::make_unique<Resources>(config.assetDirs, *registry);
    persistentScene = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad");
    activeScene = std::make_unique<Scene>(*this, -1, "Empty");
}

Engine::~Engine() {
    // The active scene goes first: its components may still reach the survivors.
    activeScene.reset();
    persistentScene.reset();
    if (store) store->Commit();
    // The store object still exists here, so a hook may use it; both scenes are already gone.
    for (auto& hook : onShutdown) hook();
}

void Engine::SetPluginOf(std::type_index type, std::unique_ptr<EnginePlugin> plugin) {
    for (auto& [t, p] : plugins) {
        if (t == type) {
            // Replacing in place keeps the plug-in's turn in the BeginFrame order.
            p = std::move(plugin);
            return;
        }
    }
    plugins.emplace_back(type, std::move(plugin));
}

// Matches the exact type given at registration: a plug-in set under a derived type isn't found by
// its base.
EnginePlugin* Engine::FindPluginOf(std::type_index type) const {
    for (auto& [t, p] : plugins)
        if (t == type) return p.get();
    return nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    config.screenWidth = std::max(1, width);
    config.screenHeight = std::max(1, height);
}

bool Engine::LoadScene(int sceneNumber) {
    if (resources->Locate(SceneResource(sceneNumber)).empty()) {
        Log::Error("Scene " + std::to_string(sceneNumber) +
                   " couldn't be loaded because it is not in the build.");
        return false;
    }
    if (inFrame) {
        // A later request in the same frame overwrites this one, so the last scene asked for wins.
        pendingScene = sceneNumber;
    } else {
        ActivateScene(sceneNumber);
    }
    return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(int sceneNumber) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneNumber = sceneNumber;
    if (resources->Locate(SceneResource(sceneNumber)).empty()) {
        Log::Error("Scene " + std::to_string(sceneNumber) +
                   " couldn't be loaded because it is not in the build.");
        // Not queued, so the caller sees a finished load whose progress stays 0 and whose
        // callbacks don't run.
        load->isDone = true;
        return load;
    }
    asyncLoads.push_back(load);
    return load;
}

void Engine::ActivateScene(int sceneNumber) {
    std::string file = resources->Locate(SceneResource(sceneNumber));
    ContentLoader loader(*registry);
    auto roots = loader.LoadFile(file);
    if (roots.empty() && !file.empty()) {
        // A malformed scene file: the loader said why; an empty scene keeps the game running.
        Log::Error("Scene " + std::to_string(sceneNumber) + " is empty or malformed: " + file);
    }
    activeScene.reset();
    // Time saved up under the old scene must not give the new one extra physics steps.
    physicsAccumulator = 0;
    activeScene = std::make_unique<Scene>(*this, sceneNumber, SceneResource(sceneNumber));
    std::vector<Node*> adopted;
    for (auto& root : roots) {
        adopted.push_back(root.get());
        activeScene->AdoptRoot(std::move(root));
    }
    // Three passes over the roots: all are adopted before the first is bound, and all are bound
    // before the first wakes, so waking code can reach nodes from later roots.
    for (Node* n : adopted) activeScene->BindTree(*n);
    for (Node* n : adopted) activeScene->AwakeTree(*n);
}

void Engine::RunPhase(const std::function<void(Scene&)>& phase) {
    phase(*persistentScene);
    phase(*activeScene);
}

void Engine::Frame(float dt) {
    // A frame never runs inside another: a component that drove one would re-enter its own update.
    SLUICE_ASSERT(!inFrame);
    SLUICE_ASSERT(dt >= 0);
    inFrame = true;
    // Async loads asked for on an earlier frame complete now.
    if (!asyncLoads.empty()) {
        // Taken out first: a LoadSceneAsync made while a scene wakes or from a callback joins the
        // emptied list and waits for the next frame.
        auto loads = std::move(asyncLoads);
        asyncLoads.clear();
        for (auto& load : loads) {
            ActivateScene(load->sceneNumber);
            load->progress = 1;
            load->isDone = true;
            for (auto& done : load->completed) done();
        }
    }

    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    // The cap applies before the scale. A frame of 1 s at scale 1 gives a deltaTime of 0.333,
    // while unscaledTime still moves by 1.
    time.deltaTime = std::min(dt, kMaxDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    time.frameCount += 1;
    input.BeginFrame();
    // By index, because BeginFrame may add a plug-in and so reallocate the vector; one added here
    // gets its call in this same loop.
    for (size_t i = 0; i < plugins.size(); ++i) plugins[i].second->BeginFrame();

    RunPhase([](Scene& s) { s.RunStarts(); });

    physicsAccumulator += time.deltaTime;
    int steps = 0;
    float frameDelta = time.deltaTime;
    // With a fixed step of 0.02 and a limit of 5, a 0.3 s frame runs 0.1 s of physics; the 0.2
    // left over is cut to 0.02 below.
    while (physicsAccumulator >= time.fixedDeltaTime && steps < config.maxPhysicsStepsPerFrame) {
        // Code in a fixed step reads the step length as deltaTime; the frame's own value is put
        // back after the loop.
        time.deltaTime = time.fixedDeltaTime;
        RunPhase([this](Scene& s) { s.RunFixedUpdate(time.fixedDeltaTime); });
        time.fixedTime += time.fixedDeltaTime;
        physicsAccumulator -= time.fixedDeltaTime;
        ++steps;
    }
    // Slow down rather than pile up steps behind a slow frame.
    if (steps == config.maxPhysicsStepsPerFrame)
        physicsAccumulator = std::min(physicsAccumulator, time.fixedDeltaTime);
    time.deltaTime = frameDelta;

    RunPhase([](Scene& s) { s.RunUpdate(); });
    RunPhase([](Scene& s) {
        s.RunInvokes();
        s.RunRoutines(false);
    });
    RunPhase([](Scene& s) { s.RunLateUpdate(); });
    for (auto& hook : afterFrame) hook();
    RunPhase([](Scene& s) { s.RunRoutines(true); });
    RunPhase([](Scene& s) { s.FlushDestroyed(); });

    if (pendingScene >= 0) {
        int next = pendingScene;
        // Cleared before the swap, so a LoadScene made while the new scene wakes stays pending
        // until the next frame ends.
        pendingScene = -1;
        ActivateScene(next);
    }
    store->Commit();
    // Measured in unscaled time, so a paused game (timeScale 0) keeps trying.
    if (store->WaitsForFile() && time.unscaledTime >= nextFileClaim) {
        nextFileClaim = time.unscaledTime + kFileClaimInterval;
        if (store->TakeOverIfFree())
            for (auto& hook : onStoreTakenOver) hook();
    }
    inFrame = false;
}

void Engine::Quit() {
    if (quitDone) return;
    // Set before the callbacks run, so a quit callback that calls Quit returns at once.
    quitDone = true;
    quitRequested = true;
    RunPhase([](Scene& s) { s.RunQuit(); });
    store->Commit();
}

}  // namespace sluice
