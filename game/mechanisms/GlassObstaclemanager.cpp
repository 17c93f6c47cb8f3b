#include "game/mechanisms/GlassObstaclemanager.h"

#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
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

void GlassObstaclemanager::OnTriggerEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    collectedWater += 1;  // the particle stays in the glass
    StartRoutine(AnimateGlassBase());
}

Routine GlassObstaclemanager::AnimateGlassBase() {
    if (!glassBase) co_return;
    if (collectedWater <= requiredWater) {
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
