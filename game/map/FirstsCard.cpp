#include "game/map/FirstsCard.h"

#include <string>

#include "game/core/Gamedata.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/TextId.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
struct Kind {
    const char* component;  // a component type of the level's content, or a liquid's tag
    const char* title;
    const char* words;
};

// In the order of the "firstsSeen" bits: new kinds go at the end.
const Kind kKinds[] = {
    {"lava", TextId("first.lava.title"), TextId("first.lava.words")},
    {"HotSpikes", TextId("first.spike.title"), TextId("first.spike.words")},
    {"slab", TextId("first.slab.title"), TextId("first.slab.words")},
    {"WaterDrainer", TextId("first.drain.title"), TextId("first.drain.words")},
    {"SpilledWaterRemover", TextId("first.spill.title"), TextId("first.spill.words")},
    {"DeleteParticles", TextId("first.deleter.title"), TextId("first.deleter.words")},
    {"grey", TextId("first.grey.title"), TextId("first.grey.words")},
    {"Bomb", TextId("first.bomb.title"), TextId("first.bomb.words")},
    {"GlassObstaclemanager", TextId("first.glass.title"), TextId("first.glass.words")},
    {"Wheel", TextId("first.wheel.title"), TextId("first.wheel.words")},
    {"DoorTrigger", TextId("first.ball.title"), TextId("first.ball.words")},
    {"ExtraMechanisms", TextId("first.gear.title"), TextId("first.gear.words")},
    {"ObstacleMover", TextId("first.moving.title"), TextId("first.moving.words")},
    {"AwakeClipper", TextId("first.holes.title"), TextId("first.holes.words")},
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

// The kind a component stands for, -1 for none. A hot slab is the untagged HotSpikes: tagged
// "HotSpike" it boils water, untagged it only shrinks. Spinning props move as bobbing ones do.
int KindOf(const Component& c) {
    const std::string& type = c.GetType() ? c.GetType()->name : std::string();
    if (type == "LiquidSpawner") {
        const std::string& tag = static_cast<const LiquidSpawner&>(c).particleTag;
        if (tag == "Player") return 0;
        if (tag == "GreyWater") return 6;
        return -1;
    }
    if (type == "HotSpikes") return c.GetNode().CompareTag("HotSpike") ? 1 : 2;
    if (type == "Rotate") return 12;
    for (int k = 0; k < kKindCount; ++k)
        if (type == kKinds[k].component) return k;
    return -1;
}
}  // namespace

void FirstsCard::Declare(Fields<FirstsCard>& f) {
    f.Field("card", &FirstsCard::card)
        .Field("titleText", &FirstsCard::titleText)
        .Field("wordsText", &FirstsCard::wordsText);
}

void FirstsCard::Start() {
    if (card) card->SetActive(false);
    int seen = Gamedata::GetFirstsSeen();
    int first = kKindCount;
    GetScene().ForEachNode([&](Node& n) {
        for (const auto& c : n.Components()) {
            int kind = KindOf(*c);
            if (kind >= 0 && kind < first && !(seen & (1 << kind))) first = kind;
        }
    });
    if (first == kKindCount || !card) return;
    shown = first;
    if (titleText) titleText->SetTextId(kKinds[first].title);
    if (wordsText) wordsText->SetTextId(kKinds[first].words);
    card->SetActive(true);
    // Seen once shown: a player who taps it away at once has still met it.
    Gamedata::SetFirstsSeen(seen | (1 << first));
    Log::Info(std::string("First of its kind: ") + kKinds[first].title);
}

void FirstsCard::Update() {
    if (!card || !card->IsActiveSelf()) return;
    if (GetInput().GetMouseButtonDown(0)) card->SetActive(false);
}

}  // namespace sluice
