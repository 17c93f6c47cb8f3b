#include "game/core/Manager.h"

#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPooling.h"
#include "game/map/UIManager.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/PluginManager.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/TextId.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
// A release starts the idle clock; this long without one loses a running level.
constexpr float kIdleSeconds = 15.0f;
}  // namespace

Manager* Manager::instance = nullptr;

void Manager::Declare(Fields<Manager>& f) {
    f.Field("totalLevelCount", &Manager::totalLevelCount)
        .Field("SM", &Manager::SM)
        .Field("LM", &Manager::LM)
        .Field("CF", &Manager::CF)
        .Field("UM", &Manager::UM)
        .Field("TM", &Manager::TM)
        .Field("OP", &Manager::OP)
        .Field("sandRotation", &Manager::sandRotation)
        .Field("Tutorialpanel", &Manager::Tutorialpanel)
        .Field("restartLevelPanel", &Manager::restartLevelPanel)
        .Field("homePanel", &Manager::homePanel)
        .Field("inLevelPanel", &Manager::inLevelPanel)
        .Field("commonPanel", &Manager::commonPanel)
        .Field("currentevelIndexText", &Manager::currentevelIndexText)
        .Field("failCauseText", &Manager::failCauseText)
        .Method("ActivateLevelFailPanel", &Manager::ActivateLevelFailPanel);
}

Manager::~Manager() {
    if (instance == this) instance = nullptr;
}

void Manager::Awake() {
    FramePacing& pacing = GetEngine().GetFramePacing();
    pacing.vSyncCount = 1;
    pacing.targetFrameRate = pacing.refreshRate;
    if (!instance) instance = this;
}

void Manager::Start() {
    lastFingerDownTime = GetTime().time;
    int level = Gamedata::GetLevelIndex();
    if (currentevelIndexText)
        currentevelIndexText->SetTextId(TextId("caption.level"), {{"n", level + 1}});
    if (Tutorialpanel) Tutorialpanel->SetActive(level == 0);
    if (LM) {
        for (Node* sand : LM->currentLevelSandTerrain) sand->Rotate({sandRotation, 0, 0});
    }
    TM = GetScene().FindObjectOfType<TruckManager>();
}

bool Manager::IsTouchOverUi() const {
    const Input& input = GetInput();
    if (input.TouchCount() == 0) return false;
    return GetScene().GetSystem<EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId);
}

void Manager::Update() {
    const Input& input = GetInput();
    bool touchOverUi = IsTouchOverUi();
    bool pressed = input.GetMouseButtonDown(0);
    if (pressed && !Gamedata::IsGameStarted()) Gamedata::SetIsGameStarted(true);
    if (pressed) {
        if (Tutorialpanel && Tutorialpanel->IsActiveSelf()) Tutorialpanel->SetActive(false);
        bool startsPlay = homePanel ? homePanel->IsActiveSelf() && !touchOverUi : !touchOverUi;
        if (homePanel && startsPlay) {
            homePanel->SetActive(false);
            if (inLevelPanel) inLevelPanel->SetActive(true);
            if (PluginManager::Instance && PluginManager::Instance->analyticsManager)
                PluginManager::Instance->analyticsManager->LogLevelStartEvent(
                    Gamedata::GetLevelIndex());
        }
        // The idle clock starts with play: time spent watching the tutorial or the home panel
        // must not make this very press lose the level.
        if (startsPlay && !playStarted) {
            playStarted = true;
            lastFingerDownTime = GetTime().time;
        }
    }
    if (input.GetMouseButtonUp(0)) lastFingerDownTime = GetTime().time;

    if (playStarted && Gamedata::IsGameStarted() &&
        GetTime().time >= lastFingerDownTime + kIdleSeconds && TM && TM->isLevelNotCompleted) {
        RecordFailCause(FailCause::Idle);
        ActivateLevelFailPanel();
    }

    if (input.BackPressed() && UM) {
        if (UM->IsLevelMapShown()) {
            // Back on the map is the map's own back button.
            UM->mapBackButton();
            UM->DeactivateLevelMap();
        } else if (UM->IsSettingsShown()) {
            // Open from the home panel too (through the gear): back closes it wherever it is.
            UM->SettingsToggle();
        } else {
            UM->SettingsToggle();
            if (!(inLevelPanel && inLevelPanel->IsActiveInHierarchy())) UM->SettingsToggle();
        }
    }
}

void Manager::RecordFailCause(FailCause cause) {
    if (restartLevelPanel && restartLevelPanel->IsActiveSelf()) return;
    failCause = cause;
}

void Manager::ActivateLevelFailPanel() {
    if (failCauseText && failCause != FailCause::None)
        failCauseText->SetTextId(FailCauseTextId(failCause));
    if (inLevelPanel) inLevelPanel->SetActive(false);
    if (commonPanel) commonPanel->SetActive(false);
    if (restartLevelPanel) restartLevelPanel->SetActive(true);
}

}  // namespace sluice
