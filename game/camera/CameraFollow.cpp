#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"

namespace sluice {

namespace {
constexpr float kFollowSmoothTime = 0.3f;
constexpr float kSliderSmoothTime = 0.2f;
constexpr float kNoSpeedLimit = -1;
// The slider stops blocking the follow once the camera is this close to the liquid again.
constexpr float kSliderRejoinDistance = 3.0f;
// A player going on with a stroke touches down again within this of the lift; the view must
// not have moved under it. Longer, and the camera lags behind strokes dug on towards the truck.
constexpr float kHoldAfterLift = 0.5f;
// The look over a tall level before play: after the level's title has had a moment (longer than
// a quick first tap, which skips it), down to the truck, a pause, and back.
constexpr float kOverviewDelay = 1.6f;
constexpr float kOverviewSpeed = 14.0f;                          // world units a second, on average
constexpr float kOverviewMinLeg = 0.8f, kOverviewMaxLeg = 2.0f;  // seconds each way
constexpr float kOverviewPause = 0.8f;
constexpr float kOverviewMinDrop = 2.0f;  // world units: less than this isn't worth a look
constexpr float kBackTime = 0.18f;        // seconds for the way back to close by 63 %

float SmootherStep(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c * c * c * (c * (6 * c - 15) + 10);
}
}  // namespace

void CameraFollow::Declare(Fields<CameraFollow>& f) {
    f.Field("startPosOfLevel", &CameraFollow::startPosOfLevel)
        .Field("cameraInitYPos", &CameraFollow::cameraInitYPos, Within{-1e4, 1e4})
        .Field("camSpeed", &CameraFollow::camSpeed, Within{0, 1000})
        .Field("checkPoint01", &CameraFollow::checkPoint01)
        .Field("manager", &CameraFollow::manager)
        .Field("manualMode", &CameraFollow::manualMode)
        .Field("manualLevel", &CameraFollow::manualLevel, Within{0, 1e4})
        .Method("StartCameraMovement", &CameraFollow::StartCameraMovement)
        .Method("BeginOverview", &CameraFollow::BeginOverview)
        .Method("StopCameraMovement", &CameraFollow::StopCameraMovement);
}

float CameraFollow::GetCameraHeight() const {
    // orthographicSize is half the visible height, so a size of 9 gives 18. Without a main camera
    // the result is 0, and targetPos then sits at the start height itself.
    Camera* main = Camera::Main(GetScene());
    return main ? main->orthographicSize * 2 : 0;
}

int CameraFollow::StartLevel(int storedLevel) const {
    // manualLevel counts from 1 and the level index from 0, so 3 selects index 2. The default of 0
    // gives -1, which the range checks in the callers reject.
    return manualMode ? manualLevel - 1 : storedLevel;
}

bool CameraFollow::StartHeight(int level, float& y) const {
    // A level of the player's own brings its start in its file; the hundred have their table.
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine())) {
        y = custom->CameraStart();
        return true;
    }
    if (level < 0 || level >= static_cast<int>(cameraInitYPos.size())) return false;
    y = cameraInitYPos[level];
    return true;
}

void CameraFollow::Start() {
    float y = 0;
    if (!StartHeight(StartLevel(Gamedata::GetLevelIndex()), y)) return;
    if (startPosOfLevel) startPosOfLevel->SetPosition({0, y, 0});
    AssignCameraInitialPos();
    Invoke("StartCameraMovement", 3.0f);
    startY = GetNode().GetPosition().y;
    Invoke("BeginOverview", kOverviewDelay);
}

void CameraFollow::BeginOverview() {
    if (overviewSkipped || (manager && manager->playStarted)) return;
    // The lowest the camera goes in play frames the truck; the look goes there.
    overviewDrop = checkPoint01 ? startY - checkPoint01->GetPosition().y : 0;
    if (overviewDrop < kOverviewMinDrop) return;
    overviewLeg = std::clamp(overviewDrop / kOverviewSpeed, kOverviewMinLeg, kOverviewMaxLeg);
    overviewClock = 0;
    overviewRunning = true;
}

void CameraFollow::StepOverview(float dt) {
    // Scaled time: the settings panel opened meanwhile holds the look where it is.
    overviewClock += dt;
    float t = overviewClock, y = startY;
    if (t < overviewLeg) {
        y = startY - overviewDrop * SmootherStep(t / overviewLeg);
    } else if ((t -= overviewLeg) < kOverviewPause) {
        y = startY - overviewDrop;
    } else if ((t -= kOverviewPause) < overviewLeg) {
        y = startY - overviewDrop * (1 - SmootherStep(t / overviewLeg));
    } else {
        overviewRunning = false;
    }
    Vec3 p = GetNode().GetPosition();
    GetNode().SetPosition({p.x, y, p.z});
}

void CameraFollow::AssignCameraInitialPos() {
    int stored = LevelManager::instance ? LevelManager::instance->CurrentLevelIndex
                                        : Gamedata::GetLevelIndex();
    float y = 0;
    if (!StartHeight(StartLevel(stored), y)) return;
    Vec3 p = GetNode().GetPosition();
    GetNode().SetPosition({p.x, y, p.z});
    targetPos = {p.x, y - GetCameraHeight() / 3, p.z};
}

void CameraFollow::StartCameraMovement() {
    isCameraMoving = true;
}
void CameraFollow::StopCameraMovement() {
    // Leaves isCameraMoving set and only holds the follow back; Update lifts the hold once the
    // camera is near the liquid again.
    slidertouched = true;
}

bool CameraFollow::HoldsForFinger() const {
    // Once the level is won no stroke matters any more, and the player wants to see the truck.
    TruckManager* truck = manager ? manager->TM : nullptr;
    if (truck && !truck->isLevelNotCompleted) return false;
    if (isFingerDown) return true;
    // Water in the truck: the view heads for it, to show the truck by the time it is full.
    if (truck && truck->collectedWPCount > 0) return false;
    return liftedAt >= 0 && GetTime().time < liftedAt + kHoldAfterLift;
}

void CameraFollow::Update() {
    const Input& input = GetInput();
    if (input.GetMouseButtonDown(0)) isFingerDown = true;
    if (input.GetMouseButtonUp(0)) {
        isFingerDown = false;
        liftedAt = GetTime().time;
    }
    // The first touch ends the look over the level where it is: the view holds under the finger
    // (its stroke lands where aimed), then goes back to the level's start.
    if (input.GetMouseButtonDown(0) && !overviewSkipped) {
        overviewSkipped = true;
        returningToStart = overviewRunning;
        overviewRunning = false;
    }
    if (overviewRunning) {
        StepOverview(GetTime().deltaTime);
        return;
    }
    if (returningToStart) {
        if (HoldsForFinger()) return;
        Vec3 to = GetNode().GetPosition();
        to.y += (startY - to.y) * (1 - std::exp(-GetTime().deltaTime / kBackTime));
        if (std::fabs(to.y - startY) < 0.01f) {
            to.y = startY;
            returningToStart = false;
        }
        GetNode().SetPosition(to);
        return;
    }

    LevelManager* lm = LevelManager::instance;
    if (!lm) return;
    float h = GetNode().GetPosition().y;
    float low = 0;
    // With no tracked particle the rest of the step has nothing to go by. Nothing moves the
    // liquid during this step, so the first answer holds for the rest of it.
    bool asked = false, found = false;
    auto lowest = [&] {
        if (!asked) found = lm->TrackFirstParticle(low);
        asked = true;
        return found;
    };

    if (isCameraMoving) {
        if (!lowest()) return;
        if (h > low && !canFollow) canFollow = true;
    }
    if (slidertouched) {
        if (!lowest()) return;
        if (std::fabs(h - low) <= kSliderRejoinDistance) slidertouched = false;
    }

    // Before the press that starts play the player is still looking at the level as it opens.
    bool started = Gamedata::IsGameStarted() && (!manager || manager->playStarted);
    float dt = GetTime().deltaTime;
    Vec3 position = GetNode().GetPosition();
    if (started && !lm->isSliderUsed && !HoldsForFinger() && isCameraMoving && !slidertouched) {
        if (lm->cameraSlider) {
            if (targetPos.y > h &&
                (Gamedata::GetLevelIndex() >= 2 || CustomLevel::Playing(GetEngine())))
                lm->cameraSlider->GetNode().SetActive(true);
            Slider* slider = lm->cameraSlider;
            Tween::To(
                *this, [slider] { return slider->value; },
                [slider](float v) { slider->SetValue(v); }, lm->CurrentSliderPos(), 0.1f);
        }
        if (!lowest()) return;
        lm->cameraCurrentPos = {0, low, position.z};
        if (!canFollow) return;
        if (checkPoint01 && h <= checkPoint01->GetPosition().y) {
            lm->cameraCurrentPos.y = checkPoint01->GetPosition().y;
            canFollow = false;
        }
        Vec3 velocity{0, -camSpeed, 0};
        GetNode().SetPosition(
            ClampToBottom(position, SmoothDamp(position, lm->cameraCurrentPos, velocity,
                                               kFollowSmoothTime, kNoSpeedLimit, dt)));
    } else if (started && lm->isSliderUsed) {
        Vec3 velocity{0, -camSpeed, 0};
        GetNode().SetPosition(
            ClampToBottom(position, SmoothDamp(position, {0, lm->sliderCameraValue.y, position.z},
                                               velocity, kSliderSmoothTime, kNoSpeedLimit, dt)));
    }
}

// With the marker at -10, a step from -8 to -11 stops at -10, while a step from -12 to -13 stays
// at -12.
Vec3 CameraFollow::ClampToBottom(Vec3 from, Vec3 to) const {
    // The step's fresh downward velocity aims about 2.6 x camSpeed past every target; at the
    // bottom that would slide the truck up the screen, so the marker is a floor. A camera that
    // starts below it is not pulled up.
    if (checkPoint01) to.y = std::max(to.y, std::min(from.y, checkPoint01->GetPosition().y));
    return to;
}

}  // namespace sluice
