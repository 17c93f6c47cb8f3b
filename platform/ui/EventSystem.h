#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/SceneSystem.h"
#include "platform/ui/PointerHandler.h"

namespace sluice {

class Button;
class Canvas;
class Component;
class Graphic;
class Scene;
class Selectable;

// The user interface's pointer routing for one scene: hit tests in draw order (topmost first)
// over the canvases of the active scene and the survivors of scene loads, presses, clicks and
// drags for this scene's widgets, the focused widget, typed text. Reached through
// scene.GetSystem<EventSystem>(); a Canvas makes sure its scene has one. Runs after every
// component's LateUpdate, so clicks fire at the end of the frame of the release.
class EventSystem : public SceneSystem {
  public:
    explicit EventSystem(Scene& scene);

    // The primary pointer (the first finger, or where it last was) is over a raycast target.
    bool IsPointerOverGameObject() const;
    // That finger is on the screen this frame and over a raycast target.
    bool IsPointerOverGameObject(int fingerId) const;
    // The topmost raycast target under a screen point; nullptr when none.
    Graphic* Raycast(Vec2 screen) const;
    // Every raycast target under it, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;

    // The interactable button on an active node named nodeName whose screen centre a press
    // would reach (nothing else on top there), topmost first; nullptr when none. centre: where.
    Button* FindPressableButton(const std::string& nodeName, Vec2& centre) const;

    Selectable* GetSelected() const;
    void SetSelected(Selectable* selectable);

    void LateFrame() override;
    int Order() const override { return 100; }

  private:
    struct Pointer {
        Component* press = nullptr;
        Component* drag = nullptr;
        bool dragging = false;
        Vec2 pressPosition;
    };
    // The raycast targets in draw order, topmost last.
    std::vector<Graphic*> Targets() const;
    bool Alive(const Component* c) const;
    Component* FindHandler(Graphic* hit, bool press) const;
    void Process(int fingerId, Vec2 position, Vec2 delta, int phase);

    // Every graphic under a canvas, switched off or not, in tree order: gathered again when the
    // tree changes, filtered by what is switched on when asked.
    struct TargetCache {
        int frame = -1;
        const Scene* active = nullptr;
        size_t activeVersion = 0, persistentVersion = 0;
        std::vector<std::pair<Graphic*, const Canvas*>> graphics;
    };
    void RefreshTargets() const;

    Scene& scene;
    mutable TargetCache cache;
    std::map<int, Pointer> pointers;
    Selectable* selected = nullptr;
};

}  // namespace sluice
