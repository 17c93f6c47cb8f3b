/*
 * Settles contacts between liquid particles and hot things by the tags of the two nodes. Reports
 * reach OnCollideLava from HotSpikes and LavaColorPicker; water meeting lava goes on to
 * LavaReaction, which removes both and plays steam from a pool, while a hot spike removes only the
 * water. Awake claims the shared instance, and Start fills the pool from its first entry.
 */
#include "game/mechanisms/LavaEvents.h"

#include "game/audio/SoundManager.h"
#include "game/core/Manager.h"
#include "game/mechanisms/HotSpikes.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/base/Log.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/render/ParticleEffect.h"

namespace sluice {

namespace {
constexpr const char* kLavaTag = "Player";
constexpr const char* kGreyWaterTag = "GreyWater";
constexpr const char* kHotSpikeTag = "HotSpike";

void SwitchOff(Node& n) {
    if (auto* particle = n.GetComponent<LiquidParticle>()) particle->SetActive(false);
}

void Sizzle() {
    if (Manager::instance && Manager::instance->SM) Manager::instance->SM->PlaySizzleSound();
}
}  // namespace

LavaEvents* LavaEvents::instance = nullptr;

void LavaEvents::Declare(Fields<LavaEvents>& f) {
    f.Field("steamP", &LavaEvents::steamP, ListLength{1, 64})
        .Method("OnCollideLava", &LavaEvents::OnCollideLava);
}

LavaEvents::~LavaEvents() {
    // Awake leaves an existing instance in place, so a duplicate going away must not clear the one
    // in use.
    if (instance == this) instance = nullptr;
}

void LavaEvents::Awake() {
    if (!instance) instance = this;
}

void LavaEvents::Start() {
    if (steamP.empty() || !steamP[0]) return;
    // Entries after the first are overwritten, whatever the scene put there: a steamP of length 4
    // gets three copies.
    for (size_t i = 1; i < steamP.size(); ++i) {
        Node* copy = GetScene().Instantiate(steamP[0]->GetNode(), &GetNode());
        steamP[i] = copy->GetComponent<ParticleEffect>();
    }
}

void LavaEvents::OnCollideLava(Node& p1, Node& p2) {
    if (p1.tag == p2.tag) return;
    // Grey water reacts only as p1, the reporting side; live water reacts in either order.
    if (p1.CompareTag(kGreyWaterTag) && p2.CompareTag(kLavaTag)) {
        LavaReaction(p1, p2);
    } else if ((p1.CompareTag(kLiveWaterTag) && p2.CompareTag(kLavaTag)) ||
               (p1.CompareTag(kLavaTag) && p2.CompareTag(kLiveWaterTag))) {
        LavaReaction(p1, p2);
    } else if (p1.CompareTag(kHotSpikeTag) && p2.CompareTag(kLiveWaterTag)) {
        Log::Info("HOT SPIKES!");
        SwitchOff(p2);
        Sizzle();
        if (auto* spike = p1.GetComponent<HotSpikes>())
            if (spike->SmokeParticles) spike->SmokeParticles->Play();
    }
}

void LavaEvents::LavaReaction(Node& p1, Node& p2) {
    Log::Info("Lava");
    Vec3 where = p1.GetPosition();
    SwitchOff(p2);
    SwitchOff(p1);
    Sizzle();
    for (ParticleEffect* steam : steamP) {
        // The first idle effect is taken; when all are playing, both particles still vanish but no
        // new puff shows.
        if (!steam || steam->IsPlaying()) continue;
        steam->GetNode().SetPosition(where);
        steam->Play();
        break;
    }
}

}  // namespace sluice
