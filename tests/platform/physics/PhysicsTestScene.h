/*
 * Gives the physics tests an engine to run in and short ways to fill its scene. SetUp registers
 * the components and hands the registry to a new engine; a test then creates nodes, advances whole
 * frames and reads back node positions or the events an EventRecorder kept. Nodes belong to the
 * engine's scene, so the returned pointers are borrowed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice::test {

// Writes down every physics event its node hears, as "enter:<other>", "exit:<other>",
// "hit:<other>".
class EventRecorder : public Component {
  public:
    std::vector<std::string> events;
    // Called after the event is stored, so a handler already finds it in events. An empty function
    // is skipped.
    std::function<void(Node&)> onEnter;
    std::function<void(Node&)> onHit;
    void OnTriggerEnter2D(Node& other) override {
        events.push_back("enter:" + other.name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Node& other) override { events.push_back("exit:" + other.name); }
    void OnCollisionEnter2D(Node& other) override {
        events.push_back("hit:" + other.name);
        if (onHit) onHit(other);
    }
    // Matches the whole text: "hit:Ball" does not count "hit:Ball2".
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// A headless engine with the physics components registered and helpers to build bodies in code.
class PhysicsTestScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The registry is moved into the engine, so all registration comes first. A second call
    // replaces the engine, and nodes from the earlier scene must not be used after it.
    void SetUp() override {
        auto registry = std::make_unique<ComponentRegistry>();
        RegisterPhysicsComponents(*registry);
        registry->Register<EventRecorder>("EventRecorder");
        RegisterMore(*registry);
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(registry));
    }
    // Lets a derived fixture add its own components while SetUp still holds the registry.
    virtual void RegisterMore(ComponentRegistry&) {}

    Scene& GetScene() { return engine->GetActiveScene(); }
    PhysicsWorld2D& World() { return GetScene().GetSystem<PhysicsWorld2D>(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
    }
    // Half a frame is added before the cast, so a product just under 18 still gives 18 frames
    // instead of 17.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Node* Ball(const std::string& name, Vec2 at, float radius = 0.25f,
               BodyType2D type = BodyType2D::Dynamic) {
        Node* n = GetScene().CreateNode(name);
        n->localPosition = {at.x, at.y, 0};
        n->AddComponent<Rigidbody2D>()->bodyType = type;
        n->AddComponent<CircleCollider2D>()->radius = radius;
        return n;
    }
    // A static box without a body of its own.
    Node* Box(const std::string& name, Vec2 centre, Vec2 size, bool trigger = false) {
        Node* n = GetScene().CreateNode(name);
        n->localPosition = {centre.x, centre.y, 0};
        auto* box = n->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return n;
    }
    // Instantiates only the first root of the text, and returns null when the text yields none.
    Node* Load(const std::string& json) {
        ContentLoader loader(engine->GetRegistry());
        auto roots = loader.LoadText(json, "test");
        if (roots.empty()) return nullptr;
        templates.push_back(std::move(roots[0]));
        return GetScene().Instantiate(*templates.back());
    }

    std::unique_ptr<Engine> engine;
    // Keeps the loaded roots alive until the fixture goes; the scene works with nodes instantiated
    // from them.
    std::vector<std::unique_ptr<Node>> templates;
};

}  // namespace sluice::test
