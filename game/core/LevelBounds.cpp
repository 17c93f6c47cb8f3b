/*
 * Gathers the level's liquid spawners once at the start, then compares their active particles with
 * a floor height every frame and switches off those below it. The floor is worked out anew each
 * time, so it follows a changed camera size.
 */
#include "game/core/LevelBounds.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/Camera.h"

namespace sluice {

void LevelBounds::Declare(Fields<LevelBounds>& f) {
    f.Field("bottomMarker", &LevelBounds::bottomMarker)
        .Field("margin", &LevelBounds::margin, Within{0, 1e4});
}

void LevelBounds::Start() {
    // The level's spawners come with the level and make their pools when created.
    spawners.clear();
    // Kept as node references, not pointers, because a spawner may be gone by a later Update,
    // which then skips it.
    for (LiquidSpawner* spawner : GetScene().FindObjectsOfType<LiquidSpawner>())
        spawners.push_back(spawner->GetNode().GetRef());
}

bool LevelBounds::GetFloor(float& floor) const {
    Camera* camera = Camera::Main(GetScene());
    if (!bottomMarker || !camera) return false;
    // A marker at y -10, an orthographic size of 5 and a margin of 1 put the floor at -16.
    floor = bottomMarker->GetPosition().y - camera->orthographicSize - margin;
    return true;
}

void LevelBounds::Update() {
    float floor = 0;
    if (!GetFloor(floor)) return;
    for (const NodeRef& ref : spawners) {
        Node* n = ref.Get();
        auto* spawner = n ? n->GetComponent<LiquidSpawner>() : nullptr;
        if (!spawner) continue;
        for (LiquidParticle* particle : spawner->Particles())
            if (particle->IsActive() && particle->GetNode().GetPosition().y < floor)
                particle->SetActive(false);
    }
}

}  // namespace sluice
