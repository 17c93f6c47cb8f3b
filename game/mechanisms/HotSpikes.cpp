#include "game/mechanisms/HotSpikes.h"

#include "game/mechanisms/LavaEvents.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

void HotSpikes::Declare(Fields<HotSpikes>& f) {
    f.Field("IsScaleDownSlab", &HotSpikes::IsScaleDownSlab)
        .Field("ScaleAnim", &HotSpikes::ScaleAnim)
        .Field("SmokeParticles", &HotSpikes::SmokeParticles);
}

void HotSpikes::Update() {
    // Colliders keep the shape they were built with: a shrinking slab rebuilds its own so the
    // water really gets past it.
    if (!IsScaleDownSlab || GetNode().localScale == builtScale) return;
    builtScale = GetNode().localScale;
    for (auto& c : GetNode().Components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->Rebuild();
}

void HotSpikes::OnCollisionEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    if (IsScaleDownSlab) {
        // A finished shrink stays finished: the slab shrinks once, however much water follows.
        if (ScaleAnim) ScaleAnim->Play();
        return;
    }
    if (LavaEvents::instance) LavaEvents::instance->OnCollideLava(GetNode(), other);
}

}  // namespace sluice
