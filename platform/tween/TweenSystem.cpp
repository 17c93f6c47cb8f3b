/*
 * Holds a share of each added tween and advances the playing ones in LateFrame, by scaled or real
 * time as each asks. Killing only marks a tween; Compact drops the marked ones later and clears
 * their back pointer. Paused and completed tweens stay listed until they are killed.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace sluice {
namespace {

// Before the systems that copy node transforms to bodies and draw lists.
constexpr int kTweenSystemOrder = -100;

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : scene(scene) {}

TweenSystem::~TweenSystem() {
    // Others may still hold these tweens, and Resume would otherwise call into a system that no
    // longer exists.
    for (auto& t : tweens) t->system = nullptr;
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    // A second entry for the same tween would advance it twice per frame.
    if (!tween || tween->system == this) return;
    tween->system = this;
    if (tween->playing) tween->fresh = InFrame();
    tweens.push_back(std::move(tween));
}

int TweenSystem::KillTarget(const Node& target, bool complete) {
    int count = 0;
    // By index: completions may start new tweens.
    for (size_t i = 0; i < tweens.size(); ++i) {
        auto t = tweens[i];
        // autoKill tells code tweens from content animations here; tweens without it are passed
        // over.
        if (t->killed || !t->autoKill || t->target != &target) continue;
        if (complete && !t->TargetGone()) t->Complete();
        t->Kill();
        ++count;
    }
    Compact();
    return count;
}

void TweenSystem::KillAll() {
    for (auto& t : tweens) t->Kill();
    Compact();
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->killed; }));
}

bool TweenSystem::InFrame() const {
    return scene.GetEngine().InFrame();
}

int TweenSystem::Order() const {
    return kTweenSystemOrder;
}

void TweenSystem::LateFrame() {
    const Time& time = scene.GetEngine().GetTime();
    running = true;
    // By index and with a held reference: completions may add tweens or kill this one.
    for (size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<TweenState> t = tweens[i];
        if (t->killed || !t->playing) continue;
        if (t->fresh) {
            t->fresh = false;
            continue;
        }
        // This test must precede the activity test, which reads the target and would touch freed
        // memory if the node were gone.
        if (t->TargetGone()) {
            t->Kill();
            continue;
        }
        if (t->target && !t->target->IsActiveInHierarchy()) {
            if (!t->holdWhileInactive) t->Kill();
            continue;
        }
        t->Advance(t->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    running = false;
    Compact();
}

void TweenSystem::Compact() {
    // Erasing during LateFrame would shift later tweens under its index and skip some, so killed
    // ones wait until the loop ends.
    if (running) return;
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) {
        if (!t->killed) return false;
        t->system = nullptr;
        return true;
    });
}

}  // namespace sluice
