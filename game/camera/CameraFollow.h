#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

class Manager;

// Moves the game camera down a level taller than the screen: from the level's start height it
// follows the lowest liquid particle, never goes below the bottom marker, and obeys the camera
// slider. It follows only once play has started, and holds still under a finger and for a
// moment after it lifts, so a stroke lands where the player aimed it. Before play, a level
// taller than the screen is shown once from top to truck and back, until the first touch.
class CameraFollow : public Component {
  public:
    Node* startPosOfLevel = nullptr;
    std::vector<float> cameraInitYPos;  // one per level index
    float camSpeed = 5;                 // world units per second
    Node* checkPoint01 = nullptr;
    Manager* manager = nullptr;
    bool manualMode = false;
    int manualLevel = 0;
    bool canFollow = false;
    bool isCameraMoving = false;
    bool isFingerDown = false;
    bool slidertouched = false;
    Vec3 targetPos;
    bool isDiggingSand = false;
    float liftedAt = -1;  // scaled game seconds of the last release; -1: none yet

    // The start-of-level look down to the truck and back is under way.
    bool IsShowingOverview() const { return overviewRunning || returningToStart; }

    float GetCameraHeight() const;
    void AssignCameraInitialPos();
    void StartCameraMovement();
    void StopCameraMovement();
    // Starts the look over the level, unless a touch came first or the level is one screen.
    void BeginOverview();

    void Start() override;
    void Update() override;
    static void Declare(Fields<CameraFollow>& f);

  private:
    void StepOverview(float dt);
    bool overviewSkipped = false;
    bool overviewRunning = false;
    bool returningToStart = false;  // skipped part way: back to the start once no finger holds
    float startY = 0;
    float overviewDrop = 0, overviewLeg = 0, overviewClock = 0;
    bool HoldsForFinger() const;
    int StartLevel(int storedLevel) const;
    // The level's start height; false when the level has none.
    bool StartHeight(int level, float& y) const;
    Vec3 ClampToBottom(Vec3 from, Vec3 to) const;
};

}  // namespace sluice
