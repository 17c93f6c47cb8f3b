/*
 * Keeps the node tree: who owns whom, which nodes count as active, and how local transforms
 * combine into world ones. World values are not stored but worked out by walking up the parents on
 * each call, so moving a parent moves its subtree with no update pass. Changes of structure or
 * activity are passed to the scene, which adjusts the components; a node without a scene just
 * holds data.
 */
#include "platform/engine/Node.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace sluice {

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Children first, so a component's destructor never sees a half-torn parent.
    children.clear();
    components.clear();
    // NodeRefs may outlive the node. Clearing the pointer makes their Get return null, and the
    // token is freed by its last holder, of which the node itself counts as one.
    selfToken->node = nullptr;
    if (--selfToken->refs == 0) delete selfToken;
}

Node* Node::FindChild(const std::string& childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    if (scene) scene->RefreshLive(*this);
}

Vec3 Node::GetPosition() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quat Node::GetRotation() const {
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

void Node::SetRotation(Quat world) {
    // World is parent times local, so local is the parent's inverse times world; normalising stops
    // rounding errors from building up.
    localRotation = parent ? (parent->GetRotation().Inverse() * world).Normalized() : world;
}

// Multiplies axis by axis and ignores rotations, so under a turned, unevenly scaled parent the
// result is only an approximation.
Vec3 Node::GetLossyScale() const {
    Vec3 s = localScale;
    for (const Node* n = parent; n; n = n->parent) s = Vec3::Scale(s, n->localScale);
    return s;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    // Scale, rotate, then move: with scale 2, a 90 degree turn about z and position (5, 0, 0),
    // local (1, 0, 0) becomes (5, 2, 0) in the parent's space.
    Vec3 p = localRotation * Vec3::Scale(local, localScale) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint, outermost parent first. An axis scaled to 0 can't be undone and
    // yields 0.
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = localRotation.Inverse() * (p - localPosition);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

void Node::Rotate(Vec3 eulerDegrees) {
    localRotation = (localRotation * Quat::Euler(eulerDegrees)).Normalized();
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    for (Node* n = newParent; n; n = n->parent)
        if (n == this) return;  // never under itself

    // Read while the old parent is still attached, since these walk up through it.
    Vec3 worldPos = GetPosition();
    Quat worldRot = GetRotation();
    Vec3 worldScale = GetLossyScale();

    Owned<Node> self;
    if (parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene) {
        self = scene->ReleaseRoot(*this);
    }
    if (!self) return;  // a template root has no owner to take it from

    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else if (scene) {
        scene->AdoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->GetLossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent scale of 2 becomes local 1.5. Under a scale of 0 no local
        // value could restore it, so the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
    }
    if (scene) {
        scene->StructureChanged();
        scene->RefreshLive(*this);
    }
}

int Node::GetSiblingIndex() const {
    if (!parent) return 0;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->children[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    int from = GetSiblingIndex();
    // The index counts places after the node is taken out: moving A to 2 in A B C D gives B C A D.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    if (scene) scene->StructureChanged();
}

void Node::AdoptChild(Owned<Node> child) {
    SLUICE_ASSERT(child && !child->parent);
    child->parent = this;
    child->scene = scene;
    children.push_back(std::move(child));
}

void Node::Destroy() {
    // A second call changes nothing, so the node is queued once. Only this node is flagged; its
    // descendants go with it when the scene flushes the queue.
    if (destroyed) return;
    destroyed = true;
    if (scene) {
        scene->destroyQueue.push_back(this);
        scene->StructureChanged();
    }
}

Component* Node::Attach(Owned<Component> component, std::type_index type,
                        const ComponentType* knownType) {
    SLUICE_ASSERT(component && !component->node);
    Component* raw = component.get();
    raw->node = this;
    if (knownType) raw->type = knownType;
    if (!raw->type && scene) raw->type = scene->GetEngine().GetRegistry().Find(type);
    components.push_back(std::move(component));
    // Without a scene the component stays unregistered and asleep until Scene::BindTree and
    // AwakeTree reach it. On an inactive node, Awake waits for a later RefreshLive.
    if (scene) {
        scene->Register(*raw);
        if (IsActiveInHierarchy()) {
            // Marked before the call, so a RefreshLive set off from inside Awake does not wake it
            // twice.
            raw->awoken = true;
            raw->Awake();
            scene->RefreshLive(*this);
        }
    }
    return raw;
}

}  // namespace sluice
