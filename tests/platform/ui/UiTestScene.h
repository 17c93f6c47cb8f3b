/*
 * Builds a headless engine with a single canvas and drives it through simulated touches. Tests lay
 * out elements first, then send input at screen positions; each touch helper queues its event and
 * runs one frame, so the result can be checked as soon as it returns. Time moves only through the
 * frame helper, in fixed steps, which keeps timing independent of the machine's speed.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace sluice::test {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine with one canvas, and helpers to lay out elements and touch the screen.
class UiScene {
  public:
    explicit UiScene(int width = 1080, int height = 1920) {
        EngineConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        auto registry = std::make_unique<ComponentRegistry>();
        RegisterRenderComponents(*registry);
        RegisterUiComponents(*registry);
        // Both registrations come first because the registry is moved into the engine here and is
        // empty-handed afterwards; Scene() below needs the engine to exist.
        engine = std::make_unique<Engine>(config, std::move(registry));
        canvasNode = Scene().CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
    }

    // The return type is qualified because inside the class plain Scene names this method.
    sluice::Scene& Scene() { return engine->GetActiveScene(); }
    EventSystem& Events() { return Scene().GetSystem<EventSystem>(); }

    // An element under parent (the canvas when null).
    RectTransform* Element(const std::string& name, Node* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        Node* n = Scene().CreateNode(name, parent ? parent : canvasNode);
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return rt;
    }
    // A centred, image-backed element of the given size at a position from the canvas centre.
    Image* Box(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr) {
        auto* rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rt->GetNode().AddComponent<Image>();
    }
    Button* ButtonAt(const std::string& name, Vec2 position, Vec2 size, int* clicks,
                     Node* parent = nullptr) {
        Image* img = Box(name, position, size, parent);
        auto* b = img->GetNode().AddComponent<Button>();
        // The listener keeps the pointer, not the count, so the caller's int must outlive any
        // click; null adds no listener.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frame(int n = 1) {
        // Frame(3) advances 3/60 = 0.05 seconds; zero or a negative count runs nothing.
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void Down(Vec2 screen, int finger = 0) {
        engine->GetInput().QueueDown(screen, finger);
        Frame();
    }
    void Move(Vec2 screen, int finger = 0) {
        engine->GetInput().QueueMove(screen, finger);
        Frame();
    }
    void Up(int finger = 0) {
        engine->GetInput().QueueUp(finger);
        Frame();
    }
    // Press and release land in separate frames, so one tap advances two, with finger 0.
    void Tap(Vec2 screen) {
        Down(screen);
        Up();
    }
    // Screen pixels of a canvas point (layout units from the bottom-left).
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    Vec2 Centre() const { return canvas->CanvasToScreen(canvas->GetSize() * 0.5f); }

    std::unique_ptr<Engine> engine;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace sluice::test
