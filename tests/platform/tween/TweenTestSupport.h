#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Fadeable.h"
#include "platform/tween/TweenComponents.h"

namespace sluice::test {

// Counts the calls content binds to it; Poke fires its own event for bindings to other objects.
class Counter : public Component {
  public:
    int hits = 0;
    Event onPoke;
    void Hit() { ++hits; }
    void Poke() { onPoke.Invoke(); }
    static void Declare(Fields<Counter>& f) {
        f.Field("onPoke", &Counter::onPoke)
            .Method("Hit", &Counter::Hit)
            .Method("Poke", &Counter::Poke);
    }
};

// Stands in for an image: just an alpha.
class AlphaProbe : public Component, public Fadeable {
  public:
    float alpha = 1;
    void SetAlpha(float a) override { alpha = a; }
    float GetAlpha() const override { return alpha; }
    static void Declare(Fields<AlphaProbe>& f) {
        f.Field("alpha", &AlphaProbe::alpha, Within{0, 1});
    }
};

// One engine with the tween components, its empty start scene, and fixed quarter-second frames
// (exact in binary, so times add up without rounding).
class TweenFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.25f;

    TweenFixture() {
        auto registry = std::make_unique<ComponentRegistry>();
        RegisterTweenComponents(*registry);
        registry->Register<Counter>("Counter");
        registry->Register<AlphaProbe>("AlphaProbe");
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(registry));
    }

    Scene& GetScene() { return engine->GetActiveScene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(kFrame);
    }
    // Runs whole frames covering the given seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Instantiates the first root of a content text into the scene; nullptr when it is refused.
    Node* Spawn(const std::string& json) {
        ContentLoader loader(engine->GetRegistry());
        auto roots = loader.LoadText(json, "Test.json");
        if (roots.empty()) return nullptr;
        return GetScene().Instantiate(*roots[0]);
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace sluice::test
