/*
 * Reads the first touch each frame and turns it into a shape that the terrain cuts out of itself.
 * Update decides whether the press may dig, UpdateTouch converts the finger to terrain coordinates
 * and picks disc or capsule, and CutTerrain passes this object to Cut. The shape's answers depend
 * on touchPhase, the two touch points, touchLine and vertices, so all of these must be set before
 * Cut is called. The previous point moves up only after the cut.
 */
#include "game/dig/RuntimeCircleClipper.h"

#include <algorithm>
#include <cmath>

#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/CustomLevel.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/terrain/ClipScale.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/ui/EventSystem.h"

namespace sluice {

void RuntimeCircleClipper::Declare(Fields<RuntimeCircleClipper>& f) {
    f.Field("terrain", &RuntimeCircleClipper::terrain)
        .Field("diameter", &RuntimeCircleClipper::diameter, Within{0, 1e4})
        .Field("segmentCount", &RuntimeCircleClipper::segmentCount, Within{3, 1000})
        .Field("touchMoveDistance", &RuntimeCircleClipper::touchMoveDistance, Within{0, 1e4});
}

void RuntimeCircleClipper::Awake() {
    mainCamera = Camera::Main(GetScene());
    cameraZPos = mainCamera ? mainCamera->GetNode().GetPosition().z : 0;
    // Derived here because only diameter is a loaded field; 1.2 gives 0.6.
    radius = diameter * 0.5f;
}

void RuntimeCircleClipper::Start() {
    gameManager = Manager::instance;
    // The level's sand comes with the level, after this component's scene was written.
    if (!terrain) terrain = GetScene().FindObjectOfType<SandTerrain>();
    if (!mainCamera) mainCamera = Camera::Main(GetScene());
    StartRoutine(WatchDigOpen());
}

void RuntimeCircleClipper::Update() {
    const Input& input = GetInput();
    if (input.TouchCount() > 0) {
        // True while the first finger is over the interface, which keeps that frame from cutting.
        // It is asked again each frame, so a finger that slides off a button can begin to dig.
        touch_condition =
            GetScene().GetSystem<EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId);
        // A press that folds a menu away or lands while a panel holds digging off belongs to
        // that menu or panel: judged by the last frame's end, whichever component closes it
        // first in this one.
        if (input.GetTouch(0).phase == TouchPhase::Began) {
            pressMayDig = digOpenAtFrameEnd;
            gestureCutting = false;
        }
    }
    if (!gameManager || !gameManager->TM || !gameManager->LM) return;
    if (gameManager->TM->digSand && gameManager->LM->canDig) UpdateTouch();
}

// Runs for as long as the component's routines do and refreshes one flag per frame. A missing
// manager, truck manager or level manager counts as digging closed.
Routine RuntimeCircleClipper::WatchDigOpen() {
    // At the very end of each frame, after the interface's clicks of that frame.
    while (true) {
        co_await WaitForEndOfFrame();
        Manager* m = gameManager;
        bool menuOpen = m && m->SM && m->SM->isExpanded;
        digOpenAtFrameEnd = m && m->TM && m->LM && m->TM->digSand && m->LM->canDig && !menuOpen;
    }
}

Vec2 RuntimeCircleClipper::OnFingerGrid(Vec2 world) {
    // The step is a power of two, so grid points of ordinary size are exact in a float: 0.3
    // becomes 307/1024, which is 0.2998046875.
    return {std::round(world.x / kFingerGrid) * kFingerGrid,
            std::round(world.y / kFingerGrid) * kFingerGrid};
}

void RuntimeCircleClipper::UpdateTouch() {
    const Input& input = GetInput();
    if (input.TouchCount() == 0) return;
    Touch touch = input.GetTouch(0);
    touchPhase = touch.phase;
    if (!touch_condition && pressMayDig && terrain && mainCamera) {
        // The depth is the camera's distance from the z = 0 plane: a camera at z = -10 asks for
        // the point 10 units ahead.
        Vec3 world =
            mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, -cameraZPos});
        Vec2 onGrid = OnFingerGrid(world.XY());
        // Cuts use the terrain's own coordinates, while the custom level's record below keeps the
        // world point.
        Vec2 point = onGrid - terrain->Origin();
        // A level the player made keeps its maker's digs: a won run becomes its solution.
        CustomLevel* custom = CustomLevel::Playing(GetEngine());
        if (touchPhase == TouchPhase::Began ||
            (touchPhase == TouchPhase::Moved && !gestureCutting)) {
            // A finger that slid off a button starts its own cut where it meets the sand, not a
            // capsule from wherever the last gesture stopped (or the terrain's corner).
            StartCut(point);
            if (custom) custom->Dig(GetTime().unscaledTime, onGrid, true);
        } else if (touchPhase == TouchPhase::Moved) {
            currentTouchPoint = point;
            // previousTouchPoint stays put on a short move, so slow drags add up: with a distance
            // of 0.1, two moves of 0.06 in one direction cut on the second. As equal points stop
            // here too, the capsule's line has a length to divide by.
            if ((currentTouchPoint - previousTouchPoint).SqrMagnitude() <=
                touchMoveDistance * touchMoveDistance)
                return;
            BuildVertices(previousTouchPoint, currentTouchPoint);
            CutTerrain();
            if (custom) custom->Dig(GetTime().unscaledTime, onGrid, false);
        }
    }
    // Reached whether or not this press cut anything, so the camera's digging flag is dropped when
    // the finger lifts over the interface as well.
    if (touchPhase == TouchPhase::Ended) {
        Manager* m = Manager::instance;
        if (m && m->CF) m->CF->isDiggingSand = false;
        if (m && m->LM) m->LM->IsSliderSelected(false);
    }
}

void RuntimeCircleClipper::StartCut(Vec2 point) {
    // A cut can start on a Moved touch, and GetBounds and CheckBlockOverlapping would then stretch
    // the shape back to the previous point.
    touchPhase = TouchPhase::Began;  // the shape answers as the disc
    Manager* m = Manager::instance;
    if (m && !m->CF) m->CF = GetScene().FindObjectOfType<CameraFollow>();
    if (m && m->CF) m->CF->isDiggingSand = true;
    currentTouchPoint = point;
    BuildVertices(currentTouchPoint);
    CutTerrain();
    gestureCutting = true;
}

void RuntimeCircleClipper::CutTerrain() {
    // The dig sound starts only when sand was really removed and the last one has finished, so a
    // long drag doesn't restart it with each cut.
    bool removed = terrain->Cut(*this, false);
    SoundManager* sm = gameManager ? gameManager->SM : nullptr;
    if (removed && sm && sm->sandDigSound && !sm->sandDigSound->IsPlaying()) sm->PlaySandDigSound();
    // Must follow the cut, because the capsule's bounds still need the old point; the next capsule
    // then starts where this one ended.
    previousTouchPoint = currentTouchPoint;
}

void RuntimeCircleClipper::BuildVertices(Vec2 center) {
    vertices.clear();
    for (int i = 0; i < segmentCount; ++i) {
        // Clockwise from straight below the centre, as many points as segments.
        float degrees = (-360.0f / segmentCount) * i + (-90.0f);
        float radians = degrees * kDeg2Rad;
        Vec2 p{center.x + std::cos(radians) * radius, center.y + std::sin(radians) * radius};
        vertices.push_back(ClipScale::ToIntPoint(p));
    }
}

// Outlines a capsule clockwise as two half circles. For a drag to the right (angle 0) the first
// runs from below begin, round its left, to above it, and the second from above end, round its
// right, to below it.
void RuntimeCircleClipper::BuildVertices(Vec2 begin, Vec2 end) {
    vertices.clear();
    // Kept as a member because CheckBlockOverlapping measures blocks against the same line during
    // the cut.
    touchLine = TouchLineOverlapCheck(begin, end);
    int h = segmentCount / 2;
    float theta = touchLine.angle;
    auto arcPoint = [&](Vec2 centre, int i) {
        float degrees = (theta + 270.0f) + (-360.0f / segmentCount) * i;
        float radians = degrees * kDeg2Rad;
        return ClipScale::ToIntPoint(
            {centre.x + std::cos(radians) * radius, centre.y + std::sin(radians) * radius});
    };
    // Both loops include i = h, and the ring closes from the last point to the first, which gives
    // the two long sides. 10 segments make 6 + 6 = 12 points.
    for (int i = 0; i <= h; ++i) vertices.push_back(arcPoint(begin, i));
    for (int i = h; i <= segmentCount; ++i) vertices.push_back(arcPoint(end, i));
}

ShapeBounds RuntimeCircleClipper::GetBounds() {
    if (touchPhase == TouchPhase::Began)
        return {currentTouchPoint - Vec2{radius, radius}, currentTouchPoint + Vec2{radius, radius}};
    if (touchPhase == TouchPhase::Moved) {
        Vec2 lo{std::min(previousTouchPoint.x, currentTouchPoint.x) - radius,
                std::min(previousTouchPoint.y, currentTouchPoint.y) - radius};
        Vec2 hi{std::max(previousTouchPoint.x, currentTouchPoint.x) + radius,
                std::max(previousTouchPoint.y, currentTouchPoint.y) + radius};
        return {lo, hi};
    }
    // In the other phases the shape is empty, in line with CheckBlockOverlapping answering false.
    return {{0, 0}, {0, 0}};
}

bool RuntimeCircleClipper::CheckBlockOverlapping(Vec2 p, float size) {
    if (touchPhase == TouchPhase::Began)
        return std::fabs(currentTouchPoint.x - p.x) - radius - size * 0.5f < 0 &&
               std::fabs(currentTouchPoint.y - p.y) - radius - size * 0.5f < 0;
    if (touchPhase == TouchPhase::Moved)
        return touchLine.GetDistance(p) - radius - size / touchLine.dividend < 0;
    return false;
}

}  // namespace sluice
