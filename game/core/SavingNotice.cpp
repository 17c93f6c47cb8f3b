/*
 * Builds a strip with the store's notice in the persistent scene, on a canvas of its own.
 * ShowIfNeeded doesn't look for a strip that is already up, so calling it twice would add a second
 * one; Refresh first destroys the one it finds by name, then asks the store again.
 */
#include "game/core/SavingNotice.h"

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
// Over the game's own canvases, under the ads SDK's screens.
constexpr int kSortingOrder = 900;
constexpr float kStripHeight = 120;
constexpr const char* kNodeName = "SavingNotice";
}  // namespace

void SavingNotice::Refresh(Engine& engine) {
    if (Node* shown = engine.GetPersistentScene().Find(kNodeName)) shown->Destroy();
    ShowIfNeeded(engine);
}

void SavingNotice::ShowIfNeeded(Engine& engine) {
    const std::string& notice = engine.GetStore().NotSavingNotice();
    if (notice.empty()) return;
    Scene& scene = engine.GetPersistentScene();
    Node* top = scene.CreateNode(kNodeName);
    top->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    Node* strip = scene.CreateNode("Strip", top);
    auto* rect = strip->AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, from its left end to its right, so a width delta
    // of 0 spans the whole width and the pivot hangs the strip's 120 units downwards.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, kStripHeight};
    auto* back = strip->AddComponent<Image>();
    back->color = {0.55f, 0.12f, 0.1f, 0.85f};
    back->raycastTarget = false;  // the game under it still takes every touch
    Node* label = scene.CreateNode("Label", strip);
    label->AddComponent<RectTransform>()->Stretch({30, 10}, {-30, -10});
    auto* text = label->AddComponent<Text>();
    text->text = notice;
    text->fontSize = 36;
    text->color = {1, 0.97f, 0.93f, 1};
}

}  // namespace sluice
