/*
 * Runs the loading screen's visuals. Awake picks the platform logo, then Start launches two
 * independent routines: one eases the bar to full, the other rotates the tips. Neither of them
 * loads a scene; that happens through LoadSceneAsync, ReloadScene or the try-again button.
 */
#include "game/shell/LoadingManager.h"

#include <algorithm>
#include <random>

#include "game/core/Gamedata.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr int kTipCount = 7;  // the sequence reads tips 0 to 6
constexpr float kTipSeconds = 5.0f;
}  // namespace

LoadingManager* LoadingManager::Instance = nullptr;

void LoadingManager::Declare(Fields<LoadingManager>& f) {
    f.Field("loadingFill", &LoadingManager::loadingFill)
        .Field("loadingPB", &LoadingManager::loadingPB)
        .Field("androidLogo", &LoadingManager::androidLogo)
        .Field("iOSLogo", &LoadingManager::iOSLogo)
        .Field("desktopLogo", &LoadingManager::desktopLogo)
        .Field("loadingTextObj", &LoadingManager::loadingTextObj)
        .Field("loadingText", &LoadingManager::loadingText)
        .Field("loadingTexts", &LoadingManager::loadingTexts)
        .Method("ReloadScene", &LoadingManager::ReloadScene)
        .Method("NoInternetTryAgainButton", &LoadingManager::NoInternetTryAgainButton);
}

LoadingManager::~LoadingManager() {
    if (Instance == this) Instance = nullptr;
}

void LoadingManager::Awake() {
    Instance = this;
    const Device* device = GetEngine().FindPlugin<Device>();
    // Without a Device plugin the platform counts as Desktop, so both phone logos keep the state
    // the scene gave them.
    Device::Platform platform = device ? device->GetPlatform() : Device::Platform::Desktop;
    if (platform == Device::Platform::Android) {
        if (androidLogo) androidLogo->SetActive(true);
        if (iOSLogo) iOSLogo->SetActive(false);
    } else if (platform == Device::Platform::IPhonePlayer) {
        if (androidLogo) androidLogo->SetActive(false);
        if (iOSLogo) iOSLogo->SetActive(true);
    }
    // The badge names the platform the game runs on, never a phone it isn't.
    if (desktopLogo) desktopLogo->SetActive(platform == Device::Platform::Desktop);
}

void LoadingManager::Start() {
    StartLoading();
}

void LoadingManager::StartLoading() {
    if (loadingTextObj) loadingTextObj->SetActive(false);
    if (loadingPB) loadingPB->SetActive(true);
    StartLoadingText();
    StartRoutine(AnimateLoadingBar());
}

void LoadingManager::StartLoadingText() {
    if (loadingTextObj) loadingTextObj->SetActive(true);
    // The tip routine indexes loadingTexts up to kTipCount - 1 without a check of its own, so a
    // shorter list must not reach it.
    if (static_cast<int>(loadingTexts.size()) < kTipCount) {
        Log::Error("LoadingManager needs " + std::to_string(kTipCount) + " tips, has " +
                   std::to_string(loadingTexts.size()) + "; the tips stay hidden.");
        return;
    }
    StartRoutine(StartLoadingTextRandomly());
}

// Progress is half the elapsed seconds, so it reaches 1 after two. With the easing, 0.5 s fills
// 0.0625 of the bar, 1 s fills 0.5 and 1.5 s fills 0.9375. A bar that is already full skips the
// loop, and the pointer is tested again after each wait.
Routine LoadingManager::AnimateLoadingBar() {
    float t = 0;
    while (loadingFill && loadingFill->fillAmount < 1) {
        t += GetTime().deltaTime;
        float p = std::clamp(t * 0.5f, 0.0f, 1.0f);
        loadingFill->fillAmount = EaseInOutCubic(p);
        if (p >= 1) break;
        co_await WaitForNextFrame();
    }
    if (loadingFill) loadingFill->fillAmount = 1;
}

// Both halves give 0.5 at x = 0.5, so the bar doesn't jump where the formula changes.
float LoadingManager::EaseInOutCubic(float x) {
    if (x < 0.5f) return 4 * x * x * x;
    float u = 2 - 2 * x;
    return 1 - u * u * u / 2;
}

Routine LoadingManager::StartLoadingTextRandomly() {
    std::random_device seed;
    std::mt19937 random(seed());
    // The distribution includes both ends, so this gives 1 to 6. A returning player doesn't start
    // on tip 0 but meets it once the index wraps.
    int index = std::uniform_int_distribution<int>(0, 5)(random) + 1;
    // Someone who has never played starts with the first tip, how to dig: the others speak of
    // lava, stars and hints they haven't met yet.
    if (!Gamedata::IsGameStarted()) index = 0;
    while (true) {
        if (loadingText) {
            loadingText->GetNode().SetActive(true);
            loadingText->SetTextId(loadingTexts[index]);
        }
        // Real time keeps the tips turning even when game time is paused. The loop has no exit of
        // its own.
        co_await WaitForSecondsRealtime(kTipSeconds);
        if (loadingText) loadingText->GetNode().SetActive(false);
        index = index + 1;
        if (index == kTipCount) index = 0;
    }
}

// Polls the load once a frame, so this routine ends only after the scene has finished loading.
Routine LoadingManager::LoadSceneAsync(int sceneIndex) {
    auto load = GetEngine().LoadSceneAsync(sceneIndex);
    while (!load->isDone) co_await WaitForNextFrame();
}

void LoadingManager::ReloadScene() {
    GetEngine().LoadScene(GetScene().GetBuildIndex());
}

void LoadingManager::NoInternetTryAgainButton() {
    // Goes to build index 0 whichever scene holds this object, unlike ReloadScene, which loads its
    // own scene again.
    GetEngine().LoadScene(0);
}

}  // namespace sluice
