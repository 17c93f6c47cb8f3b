#include "game/mechanisms/GlassObstaclemanager.h"

#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

void GlassObstaclemanager::Declare(Fields<GlassObstaclemanager>& f) {
    f.Field("door", &GlassObstaclemanager::door)
        .Field("glassBase", &GlassObstaclemanager::glassBase)
        .Field("requiredWater", &GlassObstaclemanager::requiredWater, Within{0, 100000})
        .Field("initialPos", &GlassObstaclemanager::initialPos, Within{-1e4, 1e4})
        .Field("targetPos", &GlassObstaclemanager::targetPos, Within{-1e4, 1e4})
        .Field("threshold", &GlassObstaclemanager::threshold, Within{-1e4, 1e4});
}

namespace {
constexpr float kMarkWidth = 0.09f;
constexpr float kMarkOverhang = 0.12f;  // past the walls, so it reads on a rock wall too
}  // namespace

void GlassObstaclemanager::Awake() {
    // The glass's trigger spans its inside; without one, the base's width will do.
    float halfWidth = 0.8f, centre = 0;
    if (auto* inside = GetNode().GetComponent<BoxCollider2D>()) {
        halfWidth = inside->size.x * 0.5f;
        centre = inside->offset.x;
    }
    // A copy of a glass brings its mark along.
    Node* mark = GetNode().FindChild("ThresholdMark");
    if (!mark) mark = GetScene().CreateNode("ThresholdMark", &GetNode());
    auto* line = mark->GetComponent<LineRenderer>();
    if (!line) line = mark->AddComponent<LineRenderer>();
    float reach = halfWidth + kMarkOverhang;
    line->SetPositions({{centre - reach, threshold, 0}, {centre + reach, threshold, 0}});
    line->useWorldSpace = false;
    line->width = kMarkWidth;
    line->color = Color(0.16f, 0.2f, 0.36f, 0.9f);  // dark on the pale pane
    line->sortingOrder = 13;                        // over the glass's pane, beside its rim
}

void GlassObstaclemanager::OnTriggerEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    collectedWater += 1;  // the particle stays in the glass
    StartRoutine(AnimateGlassBase());
}

Routine GlassObstaclemanager::AnimateGlassBase() {
    if (!glassBase) co_return;
    // Particles beyond requiredWater no longer move the base but still reach the door check below.
    if (collectedWater <= requiredWater) {
        // The count is read after this wait; with requiredWater 40, initialPos 2 and targetPos 0,
        // 10 particles give t = 0.25 and height 1.5.
        co_await WaitForEndOfFrame();
        // A glass that needs no water sits at its target at once (no division by zero).
        float t = requiredWater > 0 ? Clamp01(collectedWater / requiredWater) : 1.0f;
        glassBase->localPosition.y = initialPos + (targetPos - initialPos) * t;
    }
    if (glassBase->localPosition.y < threshold && !isDoorOpen) {
        for (TweenAnimation* d : door)
            if (d) d->Restart();
        isDoorOpen = true;
    }
}

}  // namespace sluice
