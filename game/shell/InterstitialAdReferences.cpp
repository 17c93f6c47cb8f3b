/*
 * Each hook runs its matching callback within the same call. Two of the callbacks do work: next
 * starts LevelManager's DelayNext routine and the truck's star animation, and restart has
 * LevelManager load the scene. The other four have empty bodies. Instance names the object that
 * woke last.
 */
#include "game/shell/InterstitialAdReferences.h"

#include "game/core/LevelManager.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"

namespace sluice {

InterstitialAdReferences* InterstitialAdReferences::Instance = nullptr;

void InterstitialAdReferences::Declare(Fields<InterstitialAdReferences>& f) {
    f.Method("GameNext", &InterstitialAdReferences::GameNext)
        .Method("GameRestart", &InterstitialAdReferences::GameRestart)
        .Method("MenuLoading", &InterstitialAdReferences::MenuLoading)
        .Method("GameHome", &InterstitialAdReferences::GameHome)
        .Method("GameMissions", &InterstitialAdReferences::GameMissions)
        .Method("ForceReset", &InterstitialAdReferences::ForceReset);
}

InterstitialAdReferences::~InterstitialAdReferences() {
    // Only the current holder clears the pointer, so an object that woke later keeps its
    // registration when this one is destroyed.
    if (Instance == this) Instance = nullptr;
}

void InterstitialAdReferences::Awake() {
    Instance = this;
}

void InterstitialAdReferences::GameNext() {
    GameNextCallback();
}
void InterstitialAdReferences::GameRestart() {
    GameRestartCallback();
}
void InterstitialAdReferences::MenuLoading() {
    MenuLoadingCallback();
}
void InterstitialAdReferences::GameHome() {
    GameHomeCallback();
}
void InterstitialAdReferences::GameMissions() {
    GameMissionsCallback();
}
void InterstitialAdReferences::ForceReset() {
    ForceResetCallback();
}

void InterstitialAdReferences::GameNextCallback() {
    // DelayNext is started on the LevelManager, not on this component, so the routine belongs to
    // the manager.
    if (LevelManager* levels = LevelManager::instance) levels->StartRoutine(levels->DelayNext());
    if (TruckManager::instance) TruckManager::instance->PlayStartAnimation();
}

void InterstitialAdReferences::GameRestartCallback() {
    if (LevelManager::instance) LevelManager::instance->LaodSceneAfterAd();
}

}  // namespace sluice
