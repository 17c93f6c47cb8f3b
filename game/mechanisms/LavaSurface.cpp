/*
 * Draws a spawner's lava as one merged surface with an additive glow. Awake takes the
 * LiquidSpawner from the same node, marks it as drawn apart and sets up two LiquidSurfaces; Draw
 * then gathers the active particles as discs and builds both surfaces from that one list. Without
 * a spawner or an active particle, nothing is added to the render list.
 */
#include "game/mechanisms/LavaSurface.h"

#include "platform/engine/Fields.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

namespace {
LiquidSurface::Settings BodySettings() {
    LiquidSurface::Settings s;
    s.threshold = 0.5f;
    s.rimWidth = 0.45f;
    s.rimLighten = 0.8f;  // yellow-hot where the lava meets the air
    s.rimTowards = {1.0f, 0.88f, 0.35f, 1.0f};
    return s;
}

LiquidSurface::Settings GlowSettings(float reach) {
    LiquidSurface::Settings s;
    s.cellSize = 1.0f;  // a soft halo needs no fine grid
    s.influence = reach;
    s.threshold = 0.2f;
    s.rimWidth = 1.5f;
    s.rimLighten = 0;
    return s;
}
}  // namespace

void LavaSurface::Declare(Fields<LavaSurface>& f) {
    f.Field("glowReach", &LavaSurface::glowReach, Within{0.5, 20})
        .Field("glowAlpha", &LavaSurface::glowAlpha, Within{0, 1});
}

void LavaSurface::Awake() {
    spawner = GetNode().GetComponent<LiquidSpawner>();
    if (spawner) spawner->drawnApart = true;
    body = LiquidSurface(BodySettings());
    // glowReach is read only here, so a later change to it leaves the halo as it was, while
    // glowAlpha is read at each Draw.
    glow = LiquidSurface(GlowSettings(glowReach));
}

void LavaSurface::Draw(RenderList& list) {
    if (!spawner) return;
    discs.clear();
    Color color = spawner->GetFillColor();
    for (LiquidParticle* p : spawner->Particles()) {
        if (!p->GetNode().IsActiveSelf() || p->GetNode().IsDestroyed()) continue;
        // One colour serves the whole surface: that of the last active particle in the list.
        color = p->GetColor();
        Vec2 at =
            p->GetRigidbody() ? p->GetRigidbody()->GetPosition() : p->GetNode().GetPosition().XY();
        discs.push_back({at, p->GetRadius()});
    }
    if (discs.empty()) return;
    float z = GetNode().GetPosition().z;
    auto& halo = list.Add(RenderList::Layer::World, spawner->sortingOrder);
    halo.blend = RenderList::Blend::Additive;
    // Cutting green and blue makes the halo redder than the lava: (1, 0.32, 0.08) glows as (1,
    // 0.256, 0.04).
    glow.Build(discs, {color.r, color.g * 0.8f, color.b * 0.5f, glowAlpha}, z, halo);
    auto& surface = list.Add(RenderList::Layer::World, spawner->sortingOrder);
    body.Build(discs, color, z, surface);
}

}  // namespace sluice
