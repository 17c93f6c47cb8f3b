#pragma once

#include "game/core/FailCause.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class LevelManager;
class TruckManager;
class ObjectPooling;
class Text;
class SoundManager;
class CameraFollow;
class UIManager;

// The game scene's hub: frame pacing at creation, the level's tilt and captions on the first
// frame, the first press that starts play, the idle time-out, the fail panel, the back key.
//
// Start-up of the game scene. Every Awake runs before any Start, so a Start may use what any
// Awake made; no Awake may use another hub's, as their order is only the scene file's.
//
//   Awake  Manager         frame pacing; Manager::instance
//          LevelManager    LevelManager::instance; time scale 1; instantiates the level, whose
//                          own components (sand, spawners and their pools, stars) awake inside it
//          TruckManager    TruckManager::instance
//          SoundManager    the stored sound, music and vibration switches
//          ObjectPooling   fills its pool
//   Start  Manager         tilts LevelManager's sand terrains; finds the TruckManager
//          LevelManager    the level captions now, the first water collection after 1 s
//          TruckManager    Manager::instance's level count; the required particle count
//          CameraFollow    the start height by LevelManager::instance; following after 3 s
//          MatchWidth      the bottom marker
//          SoundManager    listens to the level's spawners
//          LevelBounds     the level's spawners
//          RuntimeCircleClipper  Manager::instance; the level's sand
//          StarManager     LevelManager::instance's star effect
//
// A hub that needs another's work in its own Awake has to move that work to Start.
class Manager : public Component {
  public:
    static Manager* instance;

    int totalLevelCount = 100;
    SoundManager* SM = nullptr;
    LevelManager* LM = nullptr;
    TruckManager* TM = nullptr;
    CameraFollow* CF = nullptr;
    UIManager* UM = nullptr;
    ObjectPooling* OP = nullptr;
    float sandRotation = 0;  // degrees about each sand terrain's own x axis
    Node* Tutorialpanel = nullptr;
    Node* restartLevelPanel = nullptr;
    Node* homePanel = nullptr;
    Node* inLevelPanel = nullptr;
    Node* commonPanel = nullptr;
    Text* currentevelIndexText = nullptr;
    float lastFingerDownTime = 0;   // scaled game seconds the finger was last down or lifted
    bool playStarted = false;       // the press that starts play has come; the idle clock runs
    Text* failCauseText = nullptr;  // the failed panel's line that says why
    Node* idleCountdown = nullptr;  // shown over the last seconds before an idle loss
    Text* idleCountdownText = nullptr;
    FailCause failCause = FailCause::None;

    // The one way to show the level-failed panel; a second call changes nothing.
    void ActivateLevelFailPanel();
    // Say why before opening the panel. Once the panel shows, the first cause stays.
    void RecordFailCause(FailCause cause);

    ~Manager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Declare(Fields<Manager>& f);

  private:
    bool IsTouchOverUi() const;
    void ShowIdleCountdown(float idleSeconds);
};

}  // namespace sluice
