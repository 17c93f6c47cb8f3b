#pragma once

#include <string>

#include "platform/base/Assert.h"
#include "platform/engine/Node.h"

namespace sluice {

class Drawable;
class Engine;
class Input;
class Routine;
class Scene;
struct Time;
struct ComponentType;

// A behaviour attached to a node. The scene calls, in this order: Awake when created (every
// component of a loaded scene or instantiated content is created before any Start), Start on
// its first frame, then FixedUpdate per physics step and Update / LateUpdate per frame.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const {
        SLUICE_ASSERT(node);
        return *node;
    }
    bool HasNode() const { return node != nullptr; }
    Scene& GetScene() const {
        SLUICE_ASSERT(node && node->GetScene());
        return *node->GetScene();
    }
    Engine& GetEngine() const;
    const Time& GetTime() const;
    Input& GetInput() const;
    const ComponentType* GetType() const { return type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return enabled && node && node->IsActiveInHierarchy(); }

    // Timed sequences of this component. Stopped when its object is switched off or destroyed.
    int StartRoutine(Routine routine);
    void StopRoutine(int routineId);
    void StopAllRoutines();

    // Delayed call of a method declared in this component's type, after seconds of scaled time.
    void Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Components drawn by the renderer say so, so that a walk over the scene finds them without
    // a dynamic_cast of every component.
    virtual Drawable* AsDrawable() { return nullptr; }
    // Physics events, delivered after the step to the components of both nodes.
    virtual void OnTriggerEnter2D(Node& /*other*/) {}
    virtual void OnTriggerExit2D(Node& /*other*/) {}
    virtual void OnCollisionEnter2D(Node& /*other*/) {}
    virtual void OnTriggerEnter(Node& /*other*/) {}
    virtual void OnCollisionEnter(Node& /*other*/) {}

  private:
    friend class Node;
    friend class Scene;
    Node* node = nullptr;
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // enabled and active in hierarchy, as last told through OnEnable
};

}  // namespace sluice
