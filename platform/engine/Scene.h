#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneSystem.h"

namespace sluice {

class Engine;

// One loaded scene: its root nodes, the components' callbacks, their timed sequences and
// delayed calls, and its per-scene systems. Everything goes with the scene when it is replaced.
class Scene {
  public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine; }
    int GetBuildIndex() const { return buildIndex; }
    const std::string& GetName() const { return name; }

    Node* CreateNode(const std::string& nodeName, Node* parent = nullptr);
    int RootCount() const { return static_cast<int>(roots.size()); }
    Node* GetRoot(int index) const {
        SLUICE_ASSERT(index >= 0 && index < RootCount());
        return roots[index].get();
    }

    // A deep copy of a template (a node of any scene, or a loaded resource) with its components
    // and the references inside it; components of the copy are created (Awake) before return.
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    Node* Instantiate(const Node& original, Vec3 position, Quat rotation, Node* parent = nullptr);

    // Look-ups over the active objects of this scene and the survivors of scene loads.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachOfType<T>(
            [&](T& t) {
                found = &t;
                return false;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachOfType<T>(
            [&](T& t) {
                out.push_back(&t);
                return true;
            },
            includeInactive);
        return out;
    }
    std::vector<Node*> FindGameObjectsWithTag(const std::string& tag) const;
    Node* Find(const std::string& nodeName) const;

    // Keeps a root node (and everything below it) through scene loads.
    void DontDestroyOnLoad(Node& node);

    template <class T>
    T& GetSystem() {
        auto it = systems.find(typeid(T));
        if (it == systems.end()) {
            auto owned = std::make_unique<T>(*this);
            T* raw = owned.get();
            AddSystem(typeid(T), std::move(owned));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems.find(typeid(T));
        return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Moves whenever a component of this scene is added or removed or a node changes its place
    // in the tree: a cache of components in tree order built at one value holds while it stays.
    size_t StructureVersion() const { return structureVersion; }
    // Visits components in creation order; the visitor returns false to stop.
    void ForEachComponent(const std::function<bool(Component&)>& visit,
                          bool includeInactive = false) const;
    // Visits nodes depth-first in child order (draw order).
    void ForEachNode(const std::function<void(Node&)>& visit) const;
    // The same, skipping destroyed and switched-off nodes with everything below them.
    template <class F>
    void ForEachActiveNode(F&& visit) const {
        for (auto& r : roots) VisitActive(*r, visit);
    }

  private:
    // The components of this scene that are a T, in creation order, found again only after
    // components were added or removed (looked up every frame by many components).
    struct TypeList {
        size_t version = static_cast<size_t>(-1);
        std::vector<std::pair<Component*, void*>> items;  // the component, as a T*
    };
    template <class T>
    const std::vector<std::pair<Component*, void*>>& ComponentsOfType() const {
        TypeList& list = typeLists[std::type_index(typeid(T))];
        if (list.version != componentsVersion) {
            list.items.clear();
            for (Component* c : components)
                if (T* t = dynamic_cast<T*>(c)) list.items.emplace_back(c, t);
            list.version = componentsVersion;
        }
        return list.items;
    }
    // As ForEachComponent, for the components that are a T.
    template <class T, class F>
    void ForEachOfType(F&& visit, bool includeInactive) const {
        auto run = [&](const Scene& s) {
            for (auto [c, t] : s.ComponentsOfType<T>()) {
                if (c->node->IsDestroyed()) continue;
                if (!includeInactive && !c->IsActiveAndEnabled()) continue;
                if (!visit(*static_cast<T*>(t))) return false;
            }
            return true;
        };
        if (!run(*this)) return;
        const Scene& persistent = PersistentScene();
        if (&persistent != this) run(persistent);
    }
    const Scene& PersistentScene() const;
    template <class F>
    static void VisitActive(Node& n, F& visit) {
        if (n.IsDestroyed() || !n.IsActiveSelf()) return;
        visit(n);
        for (auto& child : n.children) VisitActive(*child, visit);
    }
    void ComponentsChanged() {
        ++componentsVersion;
        ++structureVersion;
    }
    void StructureChanged() { ++structureVersion; }

    friend class Engine;
    friend class Node;
    friend class Component;
    friend class ContentLoader;

    struct RoutineEntry {
        int id;
        Component* owner;
        Routine::Handle handle;
        float start = 0;  // when the current wait began (scaled or real seconds)
        int startFrame = 0;
        int parentId = -1;
        bool finished = false;
        int childId = 0;  // the child sequence this one waits for
    };
    struct InvokeEntry {
        Component* owner;
        std::string method;
        float due;
    };

    // Engine side of the frame.
    void AdoptRoot(Owned<Node> node);
    Owned<Node> ReleaseRoot(Node& node);
    void BindTree(Node& node);
    void AwakeTree(Node& node);
    void Register(Component& component);
    void Unregister(Component& component);
    void RunStarts();
    void RunFixedUpdate(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    void RunQuit();
    void FlushDestroyed();
    void RefreshLive(Node& node);
    void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    int StartRoutine(Component& owner, Routine::Handle handle, int parentId);
    void StepRoutine(RoutineEntry& entry);
    bool RoutineReady(const RoutineEntry& entry, bool endOfFrame) const;
    void StopRoutines(Component& owner);
    void StopRoutine(int id);
    void DestroyNow(Node& node);

    Engine& engine;
    int buildIndex;
    std::string name;
    std::vector<Owned<Node>> roots;
    std::vector<Component*> components;  // creation order
    std::vector<Component*> toStart;
    std::vector<RoutineEntry> routines;
    std::vector<InvokeEntry> invokes;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems;
    std::vector<SceneSystem*> orderedSystems;
    std::vector<Node*> destroyQueue;
    std::vector<Routine::Handle> deadHandles;  // stopped sequences, freed at a safe point
    int nextRoutineId = 1;
    bool componentsDirty = false;
    size_t componentsVersion = 0;
    size_t structureVersion = 0;
    mutable std::unordered_map<std::type_index, TypeList> typeLists;
};

}  // namespace sluice
