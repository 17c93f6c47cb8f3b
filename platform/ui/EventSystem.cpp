/*
 * Turns each frame's touches into press, click, drag, selection and key calls on interface
 * components. LateFrame feeds every touch to Process, which keeps one Pointer record per finger
 * from Began until release. Raycast picks the topmost graphic under a point out of Targets, a
 * sorted view of the cached graphics, and FindHandler climbs from there to the component that
 * takes the press or drag. Components remembered between calls may have been destroyed since, so
 * they go through Alive before they are used.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace sluice {

namespace {
// How far a finger moves before a press becomes a drag, in layout units of a 1920-high screen.
constexpr float kDragThreshold = 20.0f;
constexpr float kReferenceHeight = 1920.0f;

// Gives nullptr for a component that takes no pointer events.
PointerHandler* AsHandler(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}
}  // namespace

EventSystem::EventSystem(Scene& s) : scene(s) {}

void EventSystem::RefreshTargets() const {
    Engine& engine = scene.GetEngine();
    const Scene* active = engine.HasActiveScene() ? &engine.GetActiveScene() : nullptr;
    const Scene& persistent = engine.GetPersistentScene();
    // Built again only when a tree changed: which targets are switched on is asked afresh
    // each time. Another scene's system can't tell that scene from a later one at the same
    // address, so it also builds again each frame.
    int frame = active == &scene ? -1 : engine.GetTime().frameCount;
    // For the system's own scene frame is -1 on each call, so the structure versions alone decide.
    // With no active scene its version is not compared.
    if (cache.frame == frame && cache.active == active &&
        (!active || cache.activeVersion == active->StructureVersion()) &&
        cache.persistentVersion == persistent.StructureVersion())
        return;
    cache.frame = frame;
    cache.active = active;
    cache.activeVersion = active ? active->StructureVersion() : 0;
    cache.persistentVersion = persistent.StructureVersion();
    cache.graphics.clear();
    // The lambda receives itself as a parameter because it can't call itself by name. Returning at
    // a destroyed node leaves out its whole subtree too.
    auto walk = [&](auto& self, const Node& n) -> void {
        if (n.IsDestroyed()) return;
        for (auto& c : n.Components()) {
            Drawable* d = c->AsDrawable();
            auto* g = d ? dynamic_cast<Graphic*>(d) : nullptr;
            if (!g) continue;
            // Kept while switched off: it may be switched on later in the frame.
            if (const Canvas* canvas = g->GetCanvas()) cache.graphics.push_back({g, canvas});
        }
        for (auto& child : n.Children()) self(self, *child);
    };
    auto visit = [&](const Scene& s) {
        for (int i = 0; i < s.RootCount(); ++i) walk(walk, *s.GetRoot(i));
    };
    if (active) visit(*active);
    visit(persistent);
}

std::vector<Graphic*> EventSystem::Targets() const {
    RefreshTargets();
    struct Entry {
        Graphic* graphic;
        int order;
    };
    // Only graphics switched on right now are entered. The sort is stable, so graphics of equal
    // order keep their tree order, and a later sibling counts as lying above an earlier one.
    std::vector<Entry> entries;
    for (auto [g, canvas] : cache.graphics)
        if (g->IsActiveAndEnabled()) entries.push_back({g, canvas->sortingOrder});
    // The same order the renderer draws in: active scene, then survivors, by sorting order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<Graphic*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.graphic);
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    auto targets = Targets();
    // The last target is drawn on top, so going backwards lists the topmost hit first.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->HitTest(screen)) hits.push_back(*it);
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    auto targets = Targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->HitTest(screen)) return *it;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    const Input& in = scene.GetEngine().GetInput();
    // While the primary finger is down its position decides; the mouse position is used only when
    // no touch matches.
    for (int i = 0; i < in.TouchCount(); ++i)
        if (in.GetTouch(i).fingerId == in.PrimaryFingerId())
            return Raycast(in.GetTouch(i).position);
    return Raycast(in.MousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const Input& in = scene.GetEngine().GetInput();
    for (int i = 0; i < in.TouchCount(); ++i)
        if (in.GetTouch(i).fingerId == fingerId) return Raycast(in.GetTouch(i).position) != nullptr;
    return false;
}

bool EventSystem::Alive(const Component* c) const {
    if (!c) return false;
    bool found = false;
    // Only addresses are compared, so c is not read until it has been found among the scene's
    // components. The search has to stop at the match, or the next component would reset found.
    scene.ForEachComponent(
        [&](Component& x) {
            found = &x == c;
            return !found;
        },
        true);
    return found && !c->GetNode().IsDestroyed();
}

Component* EventSystem::FindHandler(Graphic* hit, bool press) const {
    for (const Node* n = hit ? &hit->GetNode() : nullptr; n; n = n->GetParent())
        for (auto& c : n->Components()) {
            PointerHandler* h = AsHandler(c.get());
            if (!h || !c->IsActiveAndEnabled()) continue;
            // The nearest enabled handler of the wanted kind ends the climb. If it belongs to
            // another scene the result is nullptr, not a handler further up, so this system
            // doesn't drive that scene's widgets.
            if (press ? h->HandlesPress() : h->HandlesDrag())
                return c->GetNode().GetScene() == &scene ? c.get() : nullptr;
        }
    return nullptr;
}

Button* EventSystem::FindPressableButton(const std::string& nodeName, Vec2& centre) const {
    auto targets = Targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Node& node = (*it)->GetNode();
        if (node.name != nodeName) continue;
        auto* button = node.GetComponent<Button>();
        auto* rect = node.GetComponent<RectTransform>();
        if (!button || !rect || !button->IsInteractable()) continue;
        Vec2 c = rect->GetScreenRect().Center();
        // Casting at the centre shows what a press there would reach, so a button covered by
        // another widget is passed over. centre is written only on success.
        if (FindHandler(Raycast(c), true) != button) continue;
        centre = c;
        return button;
    }
    return nullptr;
}

Selectable* EventSystem::GetSelected() const {
    return Alive(selected) ? selected : nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
    Selectable* old = GetSelected();
    if (old == s) return;
    // Replaced before the callbacks run, so code inside OnDeselect that asks for the selection
    // already gets the new one.
    selected = s;
    if (old) old->OnDeselect();
    if (s) s->OnSelect();
}

void EventSystem::Process(int fingerId, Vec2 position, Vec2 delta, int phase) {
    const auto p = static_cast<TouchPhase>(phase);
    PointerEventData ev{fingerId, position, position, delta};
    if (p == TouchPhase::Began) {
        Pointer ptr;
        ptr.pressPosition = position;
        Graphic* hit = Raycast(position);
        // Press and drag are looked up separately from one hit, so a child can take the press
        // while a parent takes the drag.
        ptr.press = FindHandler(hit, true);
        ptr.drag = FindHandler(hit, false);
        // A press on anything that doesn't take focus clears the selection.
        auto* focus = dynamic_cast<Selectable*>(ptr.press);
        SetSelected(focus && focus->TakesFocus() ? focus : nullptr);
        pointers[fingerId] = ptr;
        if (ptr.press) AsHandler(ptr.press)->OnPointerDown(ev);
        return;
    }
    auto it = pointers.find(fingerId);
    // A finger with no recorded press is ignored until its next Began.
    if (it == pointers.end()) return;
    Pointer& ptr = it->second;
    // Losing the drag component also ends the drag, so the release sends no OnEndDrag.
    if (!Alive(ptr.press)) ptr.press = nullptr;
    if (!Alive(ptr.drag)) ptr.drag = nullptr, ptr.dragging = false;
    ev.pressPosition = ptr.pressPosition;

    if (p == TouchPhase::Moved || p == TouchPhase::Stationary) {
        if (ptr.drag && !ptr.dragging) {
            // Scaled to the screen: at a height of 960 pixels the finger must travel 20 * 960 /
            // 1920 = 10 pixels.
            float threshold = kDragThreshold * scene.GetEngine().ScreenHeight() / kReferenceHeight;
            bool far = (position - ptr.pressPosition).Magnitude() >= threshold;
            // A handler that declines the threshold starts dragging on the first Moved; the others
            // start once the finger is far enough from where it pressed, even if it now rests.
            if (!AsHandler(ptr.drag)->UseDragThreshold() ? p == TouchPhase::Moved : far) {
                ptr.dragging = true;
                // A drag taken by another component ends the press: it gets its OnPointerUp now
                // and is forgotten, so lifting the finger causes neither a second one nor a click.
                if (ptr.press && ptr.press != ptr.drag) {
                    AsHandler(ptr.press)->OnPointerUp(ev);
                    ptr.press = nullptr;
                }
                AsHandler(ptr.drag)->OnBeginDrag(ev);
            }
        }
        // The Moved that begins a drag also delivers its first OnDrag.
        if (ptr.dragging && ptr.drag && p == TouchPhase::Moved) AsHandler(ptr.drag)->OnDrag(ev);
        return;
    }

    // Ended or cancelled.
    Pointer done = ptr;
    // Erased before the callbacks below run, which is why they use the copy; ptr refers into the
    // map and is invalid from here on.
    pointers.erase(it);
    if (done.dragging && done.drag) AsHandler(done.drag)->OnEndDrag(ev);
    if (!done.press) return;
    // A cancelled touch gets OnPointerUp as well, but never a click.
    AsHandler(done.press)->OnPointerUp(ev);
    // A click needs the release over the same widget the press began on.
    if (p == TouchPhase::Ended && FindHandler(Raycast(position), true) == done.press)
        AsHandler(done.press)->OnPointerClick(ev);
}

void EventSystem::LateFrame() {
    const Input& in = scene.GetEngine().GetInput();
    std::vector<int> present;
    for (int i = 0; i < in.TouchCount(); ++i) {
        Touch t = in.GetTouch(i);
        present.push_back(t.fingerId);
        Process(t.fingerId, t.position, t.deltaPosition, static_cast<int>(t.phase));
    }
    // A finger that vanished without a release (a scene load in between) is let go quietly.
    std::erase_if(pointers, [&](const auto& entry) {
        return std::find(present.begin(), present.end(), entry.first) == present.end();
    });
    // Looked up after the touches, so keys go to the widget that this frame's presses left
    // selected. Without a selection, Take is not called.
    if (Selectable* s = GetSelected()) {
        auto keys = TextInput::Take();
        if (!keys.empty()) s->OnKeys(keys);
    }
}

}  // namespace sluice
