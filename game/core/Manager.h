#pragma once

#include "engine/Component.h"
#include "engine/FieldsFwd.h"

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
    float lastFingerDownTime = 0;  // scaled game seconds of the last release
    bool playStarted = false;      // the press that starts play has come; the idle clock runs

    // The one way to show the level-failed panel; a second call changes nothing.
    void ActivateLevelFailPanel();

    ~Manager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Declare(Fields<Manager>& f);

  private:
    bool IsTouchOverUi() const;
};

}  // namespace sluice
