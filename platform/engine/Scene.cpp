/*
 * Runs one scene: it owns the root nodes, keeps a flat list of their components and calls them
 * through the frame phases. Copied trees are linked and registered by BindTree before AwakeTree
 * wakes them; later changes of activity go through RefreshLive. Component code may create, stop or
 * destroy things in the middle of a pass, so the passes work on copies or ids, and destroyed nodes
 * and stopped coroutine frames wait for FlushDestroyed.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"

namespace sluice {

namespace {
// Parents come before children, and waking follows this order.
void CollectComponents(Node& node, std::vector<Component*>& out) {
    for (auto& c : node.Components()) out.push_back(c.get());
    for (auto& child : node.Children()) CollectComponents(*child, out);
}
}  // namespace

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine(engine), buildIndex(buildIndex), name(std::move(name)) {}

Scene::~Scene() {
    // Coroutine frames go first, while the owners their locals may refer to still exist.
    for (auto& r : routines)
        if (r.handle) r.handle.destroy();
    routines.clear();
    for (Routine::Handle h : deadHandles) h.destroy();
    deadHandles.clear();
    invokes.clear();
    // Components and bodies go before the systems they may talk to in their destructors.
    for (Component* c : components) {
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
    }
    for (Component* c : components) c->OnDestroy();
    components.clear();
    ComponentsChanged();
    roots.clear();
    orderedSystems.clear();
    systems.clear();
}

Node* Scene::CreateNode(const std::string& nodeName, Node* parent) {
    SLUICE_ASSERT(!parent || !parent->IsDestroyed());
    auto owned = std::make_unique<Node>(nodeName);
    Node* raw = owned.get();
    raw->scene = this;
    // A parent from another scene is ignored, and the node becomes a root here.
    if (parent && parent->scene == this) {
        raw->parent = parent;
        parent->children.push_back(std::move(owned));
    } else {
        roots.push_back(std::move(owned));
    }
    return raw;
}

void Scene::AdoptRoot(Owned<Node> node) {
    node->parent = nullptr;
    roots.push_back(std::move(node));
}

Owned<Node> Scene::ReleaseRoot(Node& node) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &node; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    return owned;
}

// Links and registers without waking anything, so when AwakeTree runs, each Awake can already
// reach the whole tree.
void Scene::BindTree(Node& node) {
    node.scene = this;
    for (auto& c : node.components) {
        const Component& component = *c;  // typeid of a plain reference: clang warns otherwise
        if (!c->type) c->type = engine.GetRegistry().Find(typeid(component));
        Register(*c);
    }
    for (auto& child : node.children) BindTree(*child);
}

void Scene::AwakeTree(Node& node) {
    std::vector<Component*> list;
    CollectComponents(node, list);
    for (Component* c : list) {
        // Skips what a nested call has already woken. A disabled component on an active node still
        // gets Awake, but OnEnable and Start wait until it is enabled.
        if (c->node->IsDestroyed() || c->awoken || !c->node->IsActiveInHierarchy()) continue;
        c->awoken = true;
        c->Awake();
        if (!c->live && c->enabled && c->node->IsActiveInHierarchy()) {
            c->live = true;
            c->OnEnable();
            if (!c->started) toStart.push_back(c);
        }
    }
}

// Sets live to match enabled, active and not destroyed for each component of the subtree. OnEnable
// and OnDisable are called only where that changes, so repeating the call does nothing.
void Scene::RefreshLive(Node& node) {
    std::vector<Component*> list;
    CollectComponents(node, list);
    for (Component* c : list) {
        bool shouldLive = c->enabled && c->node->IsActiveInHierarchy() && !c->node->IsDestroyed();
        if (shouldLive == c->live) continue;
        if (shouldLive) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (!(c->enabled && c->node->IsActiveInHierarchy())) continue;  // Awake switched it off
            c->live = true;
            c->OnEnable();
            // Switching off and on before the first Start queues the component twice; RunStarts
            // skips the second entry, as started is set by then.
            if (!c->started) toStart.push_back(c);
        } else {
            c->live = false;
            c->OnDisable();
            // Disabling just the component, with its node still active, leaves its sequences and
            // delayed calls in place.
            if (!c->node->IsActiveInHierarchy()) {
                // A switched-off object ends its sequences and delayed calls.
                StopRoutines(*c);
                std::erase_if(invokes, [c](auto& e) { return e.owner == c; });
            }
        }
    }
}

void Scene::Register(Component& component) {
    components.push_back(&component);
    ComponentsChanged();
}

// Must run before the component is deleted, or the component, start, routine and invoke lists
// would keep a dangling pointer to it.
void Scene::Unregister(Component& component) {
    std::erase(components, &component);
    ComponentsChanged();
    std::erase(toStart, &component);
    StopRoutines(component);
    std::erase_if(invokes, [&](auto& e) { return e.owner == &component; });
}

// Keeps the template's local transform, so the copy sits relative to its parent. It is attached
// before AwakeTree because being active depends on the ancestors.
Node* Scene::Instantiate(const Node& original, Node* parent) {
    auto copy = CloneTree(original, engine.GetRegistry());
    Node* raw = copy.get();
    if (parent && parent->scene == this) {
        raw->parent = parent;
        parent->children.push_back(std::move(copy));
    } else {
        AdoptRoot(std::move(copy));
    }
    BindTree(*raw);
    AwakeTree(*raw);
    return raw;
}

Node* Scene::Instantiate(const Node& original, Vec3 position, Quat rotation, Node* parent) {
    auto copy = CloneTree(original, engine.GetRegistry());
    Node* raw = copy.get();
    // These are world values: a root's local transform is its world transform, and SetParent below
    // keeps the placement. The tree must be adopted and bound before that call, since SetParent
    // takes a root from its owner through the scene.
    raw->localPosition = position;
    raw->localRotation = rotation;
    AdoptRoot(std::move(copy));
    BindTree(*raw);
    if (parent && parent->scene == this) raw->SetParent(parent, true);
    // SetParent may already have woken enabled components through RefreshLive; this covers the
    // rest.
    AwakeTree(*raw);
    return raw;
}

std::vector<Node*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<Node*> out;
    auto visit = [&](const Scene& s) {
        s.ForEachNode([&](Node& n) {
            if (n.tag == tag && n.IsActiveInHierarchy() && !n.IsDestroyed()) out.push_back(&n);
        });
    };
    visit(*this);
    if (&engine.GetPersistentScene() != this) visit(engine.GetPersistentScene());
    return out;
}

Node* Scene::Find(const std::string& nodeName) const {
    Node* found = nullptr;
    // ForEachNode has no early exit, so the check on found is what keeps the first match in
    // depth-first order.
    ForEachNode([&](Node& n) {
        if (!found && n.name == nodeName && n.IsActiveInHierarchy()) found = &n;
    });
    return found;
}

// Moves the whole tree that contains node, so calling it on a child takes its parents along. It
// does nothing in the persistent scene itself.
void Scene::DontDestroyOnLoad(Node& node) {
    Scene& keep = engine.GetPersistentScene();
    if (&keep == this) return;
    Node* root = &node;
    while (root->parent) root = root->parent;
    auto owned = ReleaseRoot(*root);
    if (!owned) return;
    std::vector<Component*> list;
    CollectComponents(*root, list);
    ComponentsChanged();
    keep.ComponentsChanged();
    for (Component* c : list) {
        std::erase(components, c);
        std::erase(toStart, c);
        std::erase_if(invokes, [c](auto& e) { return e.owner == c; });
    }
    // Running sequences move along with their owners.
    std::vector<RoutineEntry> moving;
    std::erase_if(routines, [&](RoutineEntry& r) {
        if (std::find(list.begin(), list.end(), r.owner) == list.end()) return false;
        moving.push_back(r);
        return true;
    });
    keep.AdoptRoot(std::move(owned));
    std::function<void(Node&)> rebind = [&](Node& n) {
        n.scene = &keep;
        for (auto& child : n.children) rebind(*child);
    };
    rebind(*root);
    for (Component* c : list) {
        keep.components.push_back(c);
        // Components still waiting for Start were taken off this scene's queue above and join the
        // new scene's queue here.
        if (c->live && !c->started) keep.toStart.push_back(c);
    }
    for (auto& r : moving) keep.routines.push_back(r);
}

// visit returns false to stop, which also skips the persistent scene. The loop reads the scene's
// own list, so visit must not add or remove components.
void Scene::ForEachComponent(const std::function<bool(Component&)>& visit,
                             bool includeInactive) const {
    auto run = [&](const Scene& s) {
        for (Component* c : s.components) {
            if (c->node->IsDestroyed()) continue;
            if (!includeInactive && !c->IsActiveAndEnabled()) continue;
            if (!visit(*c)) return false;
        }
        return true;
    };
    if (!run(*this)) return;
    if (&engine.GetPersistentScene() != this) run(engine.GetPersistentScene());
}

const Scene& Scene::PersistentScene() const {
    return engine.GetPersistentScene();
}

void Scene::ForEachNode(const std::function<void(Node&)>& visit) const {
    std::function<void(Node&)> walk = [&](Node& n) {
        visit(n);
        for (auto& child : n.children) walk(*child);
    };
    for (auto& r : roots) walk(*r);
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    SceneSystem* raw = system.get();
    systems[type] = std::move(system);
    orderedSystems.push_back(raw);
    // Stable, so systems with equal Order keep the order in which they were added.
    std::stable_sort(orderedSystems.begin(), orderedSystems.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
}

// ---- Frame phases ----

void Scene::RunStarts() {
    // Starts queued while starting (content made in a Start) run next frame.
    std::vector<Component*> batch;
    batch.swap(toStart);
    for (Component* c : batch) {
        // A component switched off since it was queued drops out here; RefreshLive queues it again
        // when it comes back on.
        if (c->started || !c->live || c->node->IsDestroyed()) continue;
        c->started = true;
        c->Start();
    }
}

void Scene::RunFixedUpdate(float dt) {
    // Callbacks may add components and so reallocate the list. The copy keeps the loop valid and
    // leaves new ones to a later pass; Node::Destroy only queues, so the copied pointers outlast
    // it.
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot) {
        if (c->live && c->started && !c->node->IsDestroyed()) c->FixedUpdate();
    }
    std::vector<SceneSystem*> systemsNow = orderedSystems;
    for (SceneSystem* s : systemsNow) s->FixedStep(dt);
    for (SceneSystem* s : systemsNow) s->AfterFixedStep();
}

void Scene::RunUpdate() {
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot) {
        if (c->live && c->started && !c->node->IsDestroyed()) c->Update();
    }
}

void Scene::RunLateUpdate() {
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot) {
        if (c->live && c->started && !c->node->IsDestroyed()) c->LateUpdate();
    }
    std::vector<SceneSystem*> systemsNow = orderedSystems;
    for (SceneSystem* s : systemsNow) s->LateFrame();
}

void Scene::RunInvokes() {
    float now = engine.GetTime().time;
    // Due calls in the order they fall due; calls scheduled now wait for a later frame.
    std::vector<InvokeEntry> due;
    // At time 5.0, calls due at 4.9, 4.2 and 5.1 split into 4.2 and 4.9, which run in that order
    // below, and 5.1, which stays queued.
    std::erase_if(invokes, [&](InvokeEntry& e) {
        if (e.due > now) return false;
        due.push_back(e);
        return true;
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const InvokeEntry& a, const InvokeEntry& b) { return a.due < b.due; });
    for (auto& e : due) {
        // An earlier call may have removed the owner, so its pointer is looked up before it is
        // used. If the owner's node is inactive, the call is dropped, not delayed.
        if (std::find(components.begin(), components.end(), e.owner) == components.end()) continue;
        if (e.owner->node->IsDestroyed() || !e.owner->node->IsActiveInHierarchy()) continue;
        auto it = e.owner->type->methods.find(e.method);
        if (it != e.owner->type->methods.end()) it->second(*e.owner);
    }
}

// Takes over the coroutine frame, which the scene destroys from here on. Callers get an id because
// entries move about in the vector.
int Scene::StartRoutine(Component& owner, Routine::Handle handle, int parentId) {
    int id = nextRoutineId++;
    routines.push_back({id, &owner, handle, 0, engine.GetTime().frameCount, parentId, false});
    // Runs at once up to its first wait, like any call.
    StepRoutine(routines.back());
    return id;
}

void Scene::StepRoutine(RoutineEntry& entryRef) {
    // Copied first, because resuming may start or stop routines and leave entryRef dangling.
    int id = entryRef.id;
    Routine::Handle h = entryRef.handle;
    h.resume();
    // The vector may have grown during resume: find the entry again.
    auto it = std::find_if(routines.begin(), routines.end(), [id](auto& r) { return r.id == id; });
    if (it == routines.end()) return;  // stopped from inside
    if (h.done()) {
        it->finished = true;
        return;
    }
    auto& p = h.promise();
    if (p.fresh) {
        p.fresh = false;
        it->start = p.wait == Routine::WaitKind::RealSeconds ? engine.GetTime().unscaledTime
                                                             : engine.GetTime().time;
        it->startFrame = engine.GetTime().frameCount;
        if (p.wait == Routine::WaitKind::Child && p.child) {
            Component* owner = it->owner;
            Routine::Handle child = p.child;
            int childId = nextRoutineId++;
            // The parent's entry stays; the child runs now and is tracked on its own.
            routines.push_back({childId, owner, child, 0, engine.GetTime().frameCount, id, false});
            // push_back may have moved the entries, so the parent is looked up again. p stays
            // valid, since the promise lives in the coroutine frame and not in the vector.
            auto parentIt = std::find_if(routines.begin(), routines.end(),
                                         [id](auto& r) { return r.id == id; });
            parentIt->childId = childId;
            StepRoutine(routines.back());
        }
    }
}

bool Scene::RoutineReady(const RoutineEntry& r, bool endOfFrame) const {
    if (r.finished) return false;
    const auto& p = r.handle.promise();
    const Time& t = engine.GetTime();
    // The end-of-frame pass takes EndOfFrame waits alone, and the switch below, used by the other
    // pass, turns them away.
    if (endOfFrame) return p.wait == Routine::WaitKind::EndOfFrame;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return t.frameCount > r.startFrame;
        case Routine::WaitKind::Seconds:
            // WaitForSeconds(0.5) begun at time 2.0 in frame 100 is ready from frame 101 on, once
            // time reaches 2.5. The frame test makes even a wait of 0 seconds last until a later
            // frame.
            return t.frameCount > r.startFrame && t.time >= r.start + p.amount;
        case Routine::WaitKind::RealSeconds:
            return t.frameCount > r.startFrame && t.unscaledTime >= r.start + p.amount;
        case Routine::WaitKind::Until:
            return t.frameCount > r.startFrame && (!p.until || p.until());
        case Routine::WaitKind::Child: {
            for (auto& other : routines)
                if (other.id == r.childId) return other.finished;
            return true;  // the child was stopped
        }
        case Routine::WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scene::RunRoutines(bool endOfFrame) {
    // Chosen before anything resumes, so a parent whose child finishes in this pass goes on in a
    // later one. Ids are kept because resuming may move or remove entries.
    std::vector<int> ready;
    for (auto& r : routines)
        if (RoutineReady(r, endOfFrame)) ready.push_back(r.id);
    for (int id : ready) {
        auto it =
            std::find_if(routines.begin(), routines.end(), [id](auto& r) { return r.id == id; });
        if (it == routines.end() || it->finished) continue;
        if (it->owner->node->IsDestroyed()) continue;
        auto& p = it->handle.promise();
        // The child has its own entry in routines, through which its frame is freed; the parent
        // only lets go of the handle.
        if (p.wait == Routine::WaitKind::Child) p.child = {};
        p.wait = Routine::WaitKind::None;
        StepRoutine(*it);
    }
    // Finished frames are freed once nothing waits on them.
    std::erase_if(routines, [&](RoutineEntry& r) {
        if (!r.finished) return false;
        for (auto& other : routines)
            if (other.id == r.parentId && !other.finished) {
                // The parent resumes from its wait on this child first.
                if (other.handle.promise().wait == Routine::WaitKind::Child) return false;
            }
        r.handle.destroy();
        return true;
    });
}

// Awaited children carry the same owner as their parent, so they are stopped here too.
void Scene::StopRoutines(Component& owner) {
    std::erase_if(routines, [&](RoutineEntry& r) {
        if (r.owner != &owner) return false;
        // A sequence that stops its own object is still on the stack: let it unwind first.
        deadHandles.push_back(r.handle);
        return true;
    });
}

void Scene::StopRoutine(int id) {
    std::vector<int> stop{id};
    // Gathers the routine and its descendants: if 4 awaits 7 and 7 awaits 9, stop grows from 4 to
    // 4, 7 and then 4, 7, 9. It is indexed because push_back may move its storage. A parent that
    // was waiting on id finds no entry for it in RoutineReady and goes on.
    for (size_t i = 0; i < stop.size(); ++i)
        for (auto& r : routines)
            if (r.parentId == stop[i]) stop.push_back(r.id);
    std::erase_if(routines, [&](RoutineEntry& r) {
        if (std::find(stop.begin(), stop.end(), r.id) == stop.end()) return false;
        deadHandles.push_back(r.handle);
        return true;
    });
}

void Scene::RunQuit() {
    std::vector<Component*> snapshot = components;
    // There is no check of live or started, so disabled components are told as well.
    for (Component* c : snapshot) c->OnApplicationQuit();
}

void Scene::DestroyNow(Node& node) {
    std::vector<Component*> list;
    CollectComponents(node, list);
    for (Component* c : list) {
        // The subtree is switched off before the first OnDestroy, so components get OnDisable
        // while their neighbours have yet to be torn down.
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
    }
    for (Component* c : list) {
        if (c->awoken) c->OnDestroy();
        Unregister(*c);
    }
    if (node.parent) {
        auto& siblings = node.parent->children;
        std::erase_if(siblings, [&](auto& c) { return c.get() == &node; });
    } else {
        std::erase_if(roots, [&](auto& r) { return r.get() == &node; });
    }
}

void Scene::FlushDestroyed() {
    // Call this only when no routine is on the stack, since destroying a coroutine frame that is
    // still executing is undefined.
    for (Routine::Handle h : deadHandles) h.destroy();
    deadHandles.clear();
    // OnDisable and OnDestroy may destroy further nodes, so this repeats until the queue stays
    // empty.
    while (!destroyQueue.empty()) {
        std::vector<Node*> batch;
        batch.swap(destroyQueue);
        // A node whose ancestor also goes is removed with it.
        for (Node* n : batch) {
            bool ancestorQueued = false;
            for (Node* p = n->parent; p; p = p->parent)
                if (p->destroyed) ancestorQueued = true;
            if (!ancestorQueued) DestroyNow(*n);
        }
    }
}

}  // namespace sluice
