/*
 * Keeps a block of words clear of the liquid pools on the waiting level. Start records the words'
 * home positions, the first LateUpdate that finds a camera places them once, and later frames just
 * show or hide them by the camera's height. Placement works in screen pixels with y down and
 * converts back to layout units at the end.
 */
#include "game/map/HomeCaptions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

namespace {
constexpr float kViewMoved = 0.01f;  // world units: half a pixel on a phone

// Starts inside out, so the first min and max take over whatever they meet, and a box that met
// nothing still has top above bottom, which Empty tests.
struct Box {
    float top = 1e30f, bottom = -1e30f, left = 1e30f, right = -1e30f;  // screen pixels, y down
    bool Empty() const { return top > bottom; }
    // Strict comparisons: boxes that merely touch don't overlap, so a block moved exactly to a
    // pool's edge counts as clear even with no margin.
    bool Overlaps(const Box& o, float dy) const {
        return left < o.right && o.left < right && top + dy < o.bottom && o.top < bottom + dy;
    }
};
}  // namespace

void HomeCaptions::Declare(Fields<HomeCaptions>& f) {
    f.Field("words", &HomeCaptions::words)
        .Field("hideWhileMoving", &HomeCaptions::hideWhileMoving)
        .Field("margin", &HomeCaptions::margin, Within{0, 500});
}

// A null word still gets an entry, so home and words share indexes; Place refuses to run while
// their sizes differ.
void HomeCaptions::Start() {
    home.clear();
    for (RectTransform* w : words) home.push_back(w ? w->anchoredPosition : Vec2{});
}

void HomeCaptions::Show(bool on) {
    for (RectTransform* w : words)
        if (w && w->GetNode().IsActiveSelf() != on) w->GetNode().SetActive(on);
    for (Node* n : hideWhileMoving)
        if (n && n->IsActiveSelf() != on) n->SetActive(on);
}

void HomeCaptions::LateUpdate() {
    Camera* camera = Camera::Main(GetScene());
    if (!camera) return;
    if (!placed) Place();
    // Compares heights, not speed: a camera resting elsewhere keeps the words hidden until it
    // returns to where they were placed.
    Show(std::fabs(camera->GetNode().GetPosition().y - placedAt) <= kViewMoved);
}

void HomeCaptions::Place() {
    Camera* camera = Camera::Main(GetScene());
    if (!camera || words.empty() || home.size() != words.size()) return;
    placed = true;
    placedAt = camera->GetNode().GetPosition().y;
    // Back home before measuring, since the shift below is counted from there.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i]) words[i]->anchoredPosition = home[i];

    Box block;
    float perUnit = 1;  // screen pixels per layout unit
    for (RectTransform* w : words) {
        if (!w) continue;
        RectTransform::Rect r = w->GetScreenRect();
        block.top = std::min(block.top, r.y), block.bottom = std::max(block.bottom, r.y + r.height);
        block.left = std::min(block.left, r.x), block.right = std::max(block.right, r.x + r.width);
        if (Canvas* canvas = w->GetCanvas()) perUnit = canvas->ScaleFactor();
    }
    if (block.Empty()) return;

    std::vector<Box> pools;
    for (LiquidSpawner* pool : GetScene().FindObjectsOfType<LiquidSpawner>()) {
        // Subtracting two projected points cancels the camera's offset and leaves a length in
        // pixels.
        float radius = std::fabs(camera->WorldToScreenPoint({pool->radius, 0, 0}).x -
                                 camera->WorldToScreenPoint({0, 0, 0}).x);
        Box b;
        for (LiquidParticle* p : pool->Particles()) {
            if (!p || !p->GetNode().IsActiveInHierarchy()) continue;
            Vec3 at = camera->WorldToScreenPoint(p->GetNode().GetPosition());
            b.top = std::min(b.top, at.y - radius), b.bottom = std::max(b.bottom, at.y + radius);
            b.left = std::min(b.left, at.x - radius), b.right = std::max(b.right, at.x + radius);
        }
        if (!b.Empty()) pools.push_back(b);
    }

    // Down past each pool in the way, as often as moving on finds another.
    float dy = 0, gap = margin * perUnit;
    // With the block at 100 to 200, a gap of 20 and a pool at 150 to 300, dy becomes 220; a second
    // pool at 400 to 500 then overlaps and makes it 420. The round limit is one pass per pool and
    // one to find the way clear.
    for (size_t round = 0; round <= pools.size(); ++round) {
        float next = dy;
        for (const Box& b : pools)
            if (block.Overlaps(b, dy)) next = std::max(next, b.bottom + gap - block.top);
        if (next == dy) break;
        dy = next;
    }
    if (dy == 0 || perUnit <= 0) return;
    // Layout y grows upward, so moving down subtracts: 220 pixels at 2 per unit is 110 units.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i]) words[i]->anchoredPosition.y = home[i].y - dy / perUnit;
}

}  // namespace sluice
