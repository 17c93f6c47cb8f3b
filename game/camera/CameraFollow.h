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
// moment after it lifts, so a stroke lands where the player aimed it.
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

    float GetCameraHeight() const;
    void AssignCameraInitialPos();
    void StartCameraMovement();
    void StopCameraMovement();

    void Start() override;
    void Update() override;
    static void Declare(Fields<CameraFollow>& f);

  private:
    bool HoldsForFinger() const;
    int StartLevel(int storedLevel) const;
    // The level's start height; false when the level has none.
    bool StartHeight(int level, float& y) const;
    Vec3 ClampToBottom(Vec3 from, Vec3 to) const;
};

}  // namespace sluice
