#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/Owned.h"
#include "platform/engine/Math.h"

namespace sluice {

class Component;
class Scene;
struct ComponentType;
class Node;

// What every NodeRef to one node shares: the node while it lives.
struct NodeToken {
    Node* node;
    int refs;
};

// A reference to a node that knows when the node is gone (destroyed, or about to be).
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(const NodeRef& o) : NodeRef(o.token) {}
    NodeRef(NodeRef&& o) noexcept : token(std::exchange(o.token, nullptr)) {}
    NodeRef& operator=(NodeRef o) noexcept {
        std::swap(token, o.token);
        return *this;
    }
    ~NodeRef() { Drop(token); }
    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

  private:
    friend class Node;
    explicit NodeRef(NodeToken* t) : token(t) {
        if (token) ++token->refs;
    }
    static void Drop(NodeToken* t) {
        if (t && --t->refs == 0) delete t;
    }
    NodeToken* token = nullptr;
};

// A scene object: a named, tagged place in the tree with a local transform and components.
// Children are owned by their parent, roots by their scene (or by a template).
class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    std::string id;  // the content file's id, for references; empty for nodes made in code

    // Local transform, relative to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Scene* GetScene() const { return scene; }
    Node* GetParent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node* GetChild(int index) const {
        SLUICE_ASSERT(index >= 0 && index < ChildCount());
        return children[index].get();
    }
    const std::vector<Owned<Node>>& Children() const { return children; }
    Node* FindChild(const std::string& childName) const;  // direct children only

    // Moves this node under newParent (nullptr: a root of its scene). With worldPositionStays the
    // world placement is kept by adjusting the local transform.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    // Switching off disables the components below and ends their timed sequences.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    // World transform.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    Quat GetRotation() const;
    void SetRotation(Quat world);
    Vec3 GetLossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Rotates by Euler degrees about the node's own axes.
    void Rotate(Vec3 eulerDegrees);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        Owned<T> owned(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned), typeid(T));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this node first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<Owned<Component>>& Components() const { return components; }

    // Removed at the end of the frame, with its children.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    NodeRef GetRef() const { return NodeRef(selfToken); }

    // Used by the content loader and the cloner, on trees that belong to no scene yet.
    void AdoptChild(Owned<Node> child);
    // Used by the content loader and the scene: attaches an already-made component.
    Component* Attach(Owned<Component> component, std::type_index type,
                      const ComponentType* knownType = nullptr);

  private:
    friend class Scene;
    Scene* scene = nullptr;
    Node* parent = nullptr;
    std::vector<Owned<Node>> children;
    std::vector<Owned<Component>> components;
    bool activeSelf = true;
    bool destroyed = false;
    NodeToken* selfToken = new NodeToken{this, 1};
};

inline Node* NodeRef::Get() const {
    return token && token->node && !token->node->IsDestroyed() ? token->node : nullptr;
}

}  // namespace sluice
