/*
 * Watches the player's input in the game scene and drives the panels from it. The first press that
 * counts as play closes the home panel and starts the idle clock, and touches keep resetting that
 * clock. When it runs out in an unfinished level, the cause is recorded and then the fail panel
 * opens, in that order. The back key is handled last in the frame and goes to the map or the
 * settings.
 */
#include "game/core/Manager.h"

#include <cmath>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPooling.h"
#include "game/core/StoredProgress.h"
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
// A finger on the screen holds the idle clock at zero; this long without one loses a running
// level, and the last seconds of it count down on the screen.
constexpr float kIdleSeconds = 15.0f;
// Part of the fifteen seconds, not added to them: the countdown shows from ten idle seconds on.
constexpr float kIdleWarningSeconds = 5.0f;
}  // namespace

Manager* Manager::instance = nullptr;

void Manager::Declare(Fields<Manager>& f) {
    f.Field("totalLevelCount", &Manager::totalLevelCount, Within{0, StoredProgress::LevelCount})
        .Field("SM", &Manager::SM)
        .Field("LM", &Manager::LM)
        .Field("CF", &Manager::CF)
        .Field("UM", &Manager::UM)
        .Field("TM", &Manager::TM)
        .Field("OP", &Manager::OP)
        .Field("sandRotation", &Manager::sandRotation, Within{-360, 360})
        .Field("Tutorialpanel", &Manager::Tutorialpanel)
        .Field("restartLevelPanel", &Manager::restartLevelPanel)
        .Field("homePanel", &Manager::homePanel)
        .Field("inLevelPanel", &Manager::inLevelPanel)
        .Field("commonPanel", &Manager::commonPanel)
        .Field("currentevelIndexText", &Manager::currentevelIndexText)
        .Field("failCauseText", &Manager::failCauseText)
        .Field("idleCountdown", &Manager::idleCountdown)
        .Field("idleCountdownText", &Manager::idleCountdownText)
        .Method("ActivateLevelFailPanel", &Manager::ActivateLevelFailPanel);
}

Manager::~Manager() {
    if (instance == this) instance = nullptr;
}

void Manager::Awake() {
    FramePacing& pacing = GetEngine().GetFramePacing();
    pacing.vSyncCount = 1;
    pacing.targetFrameRate = pacing.refreshRate;
    // The first Manager to awake keeps the registration, and only its destructor clears it.
    if (!instance) instance = this;
}

void Manager::Start() {
    lastFingerDownTime = GetTime().time;
    int level = Gamedata::GetLevelIndex();
    if (currentevelIndexText)
        currentevelIndexText->SetTextId(TextId("caption.level"), {{"n", level + 1}});
    // The tutorial belongs to index 0 of the stored progress. A custom level can be played while
    // that index is 0, hence the second test.
    if (Tutorialpanel) Tutorialpanel->SetActive(level == 0 && !CustomLevel::Playing(GetEngine()));
    if (LM) {
        // Relies on LevelManager::Awake having filled the list; a level that failed to load leaves
        // it empty.
        for (Node* sand : LM->currentLevelSandTerrain) sand->Rotate({sandRotation, 0, 0});
    }
    TM = GetScene().FindObjectOfType<TruckManager>();
}

// Asks about the first touch only. With no touch on the screen the answer is false.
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
        // With a home panel, play starts by a press beside the controls while that panel shows.
        // Without one, a press beside the controls is enough. The value is taken before the panel
        // is hidden below, which would change the answer.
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
            // Set once and not cleared here, so later presses don't pass through this branch
            // again.
            playStarted = true;
            lastFingerDownTime = GetTime().time;
        }
    }
    // A player holding or moving a finger is digging, however long the stroke.
    if (input.TouchCount() > 0 || input.GetMouseButtonUp(0)) lastFingerDownTime = GetTime().time;

    // The clock counts only in an unfinished level that has been started. An open fail panel stops
    // it, which also keeps the idle loss from firing again on the following frames.
    bool running = playStarted && Gamedata::IsGameStarted() && TM && TM->isLevelNotCompleted &&
                   !(restartLevelPanel && restartLevelPanel->IsActiveSelf());
    float idle = GetTime().time - lastFingerDownTime;
    if (running && idle >= kIdleSeconds) {
        // Must come before the panel opens, as a cause reported after that is ignored.
        RecordFailCause(FailCause::Idle);
        ActivateLevelFailPanel();
        // Makes the call below pass 0, which hides the countdown in the same frame that the level
        // is lost.
        running = false;
    }
    ShowIdleCountdown(running ? idle : 0);

    if (input.BackPressed() && UM) {
        if (UM->IsLevelMapShown()) {
            // Back on the map is the map's own back button.
            UM->mapBackButton();
            UM->DeactivateLevelMap();
        } else if (UM->IsSettingsShown()) {
            // Open from the home panel too (through the gear): back closes it wherever it is.
            UM->SettingsToggle();
        } else {
            // Before the first touch too: a player looking at the level may want the pause.
            bool playing = (inLevelPanel && inLevelPanel->IsActiveInHierarchy()) ||
                           (homePanel && homePanel->IsActiveInHierarchy());
            UM->SettingsToggle();
            if (!playing) UM->SettingsToggle();
        }
    }
}

// Rounds the remaining time up: 11.2 idle seconds leave 3.8 and show "4", and "1" stays until the
// time is up. An idle time of 0 hides the countdown. Node and text are touched only when they
// change, though this runs each frame.
void Manager::ShowIdleCountdown(float idleSeconds) {
    if (!idleCountdown) return;
    float left = kIdleSeconds - idleSeconds;
    bool show = idleSeconds > 0 && left <= kIdleWarningSeconds;
    if (idleCountdown->IsActiveSelf() != show) idleCountdown->SetActive(show);
    if (show && idleCountdownText) {
        std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
        if (idleCountdownText->GetText() != seconds) idleCountdownText->SetText(seconds);
    }
}

// Until the panel is up a later cause replaces an earlier one; from then on the recorded one
// stands.
void Manager::RecordFailCause(FailCause cause) {
    if (restartLevelPanel && restartLevelPanel->IsActiveSelf()) return;
    failCause = cause;
}

void Manager::ActivateLevelFailPanel() {
    // With no cause recorded, the line keeps the text it already has.
    if (failCauseText && failCause != FailCause::None)
        failCauseText->SetTextId(FailCauseTextId(failCause));
    if (inLevelPanel) inLevelPanel->SetActive(false);
    if (commonPanel) commonPanel->SetActive(false);
    if (restartLevelPanel) restartLevelPanel->SetActive(true);
}

}  // namespace sluice
