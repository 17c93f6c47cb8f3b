/*
 * Exercises pointer hit testing and press handling on small UI scenes built in code. The hit tests
 * ask the event system what lies under a screen point; the pointer tests send finger downs, moves
 * and ups, then look at click counts, pressed state and tints. Elements are placed by offsets with
 * y upwards, while screen points have y downwards, so an element 300 up is reached by subtracting
 * 300. The last test instead goes from a scene file through registration and loading to a queued
 * touch that calls a bound method.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "UiTestScene.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

TEST(EventSystemHits, TopmostInDrawOrderWins) {
    UiScene ui;
    Image* back = ui.Box("Back", {0, 0}, {600, 600});
    Image* front = ui.Box("Front", {100, 0}, {300, 300});
    Vec2 c = ui.Centre();
    // Overlap: the later sibling draws on top and is hit.
    EXPECT_EQ(ui.Events().Raycast(c + Vec2(100, 0)), front);
    // Back spans x -300 to 300 about the centre and Front -50 to 250, so -200 meets Back alone and
    // 500 meets neither.
    EXPECT_EQ(ui.Events().Raycast(c + Vec2(-200, 0)), back);
    EXPECT_EQ(ui.Events().Raycast(c + Vec2(500, 0)), nullptr);
    auto all = ui.Events().RaycastAll(c + Vec2(100, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], front);
    EXPECT_EQ(all[1], back);

    // Moving the back one last in its parent puts it on top.
    back->GetNode().SetSiblingIndex(1);
    EXPECT_EQ(ui.Events().Raycast(c + Vec2(100, 0)), back);

    // A canvas with a higher sorting order is above, whatever the hierarchy says.
    Node* overlayNode = ui.Scene().CreateNode("Overlay");
    overlayNode->AddComponent<Canvas>()->sortingOrder = 5;
    Image* popup = ui.Box("Popup", {100, 0}, {50, 50}, overlayNode);
    ui.canvas->sortingOrder = 1;
    EXPECT_EQ(ui.Events().Raycast(c + Vec2(100, 0)), popup);
}

TEST(EventSystemHits, OnlyActiveRaycastTargetsInsideMasksCount) {
    UiScene ui;
    Image* box = ui.Box("Box", {0, 0}, {400, 400});
    Vec2 c = ui.Centre();
    // Each way of dropping out is undone before the next is tried, so a null result has one cause
    // at a time.
    box->raycastTarget = false;
    EXPECT_EQ(ui.Events().Raycast(c), nullptr);
    box->raycastTarget = true;
    box->GetNode().SetActive(false);
    EXPECT_EQ(ui.Events().Raycast(c), nullptr);
    box->GetNode().SetActive(true);
    box->SetEnabled(false);
    EXPECT_EQ(ui.Events().Raycast(c), nullptr);
    box->SetEnabled(true);

    // A mask hides the part of its child outside it from pointers too.
    auto* viewport =
        ui.Element("Viewport", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {200, 200});
    viewport->GetNode().AddComponent<RectMask2D>();
    Image* big = ui.Box("Big", {0, 0}, {1000, 1000}, &viewport->GetNode());
    Vec2 inside = c + Vec2(0, 500);  // screen y grows downwards
    EXPECT_EQ(ui.Events().Raycast(inside), big);
    // 300 to the right is still within Big, which reaches 500 from its middle, but beyond the
    // viewport's 100.
    EXPECT_EQ(ui.Events().Raycast(inside + Vec2(300, 0)), nullptr);

    // Text is not a raycast target unless asked.
    Node* label = ui.Scene().CreateNode("Label", ui.canvasNode);
    label->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    label->AddComponent<Text>()->text = "LEVEL 1";
    label->SetActive(true);
    // The label was added after the box and would draw above it, so getting the box here shows the
    // hit passing through the text.
    EXPECT_EQ(ui.Events().Raycast(c), box);
}

TEST(EventSystemPointer, OverGameObjectFollowsTheFinger) {
    UiScene ui;
    ui.Box("Button", {0, 300}, {300, 120});
    Vec2 onButton = ui.Centre() - Vec2(0, 300);
    Vec2 offButton = ui.Centre() + Vec2(0, 400);
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject(0));  // no finger yet
    ui.Down(onButton);
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject());
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject(1));
    // The finger is still down: the answer goes by where it is now, not by where it was pressed.
    ui.Move(offButton);
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject());
    ui.Up();
    ui.Frame();
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject(0));
}

TEST(EventSystemPointer, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
    UiScene ui;
    int clicks = 0, other = 0;
    Button* button = ui.ButtonAt("Play", {0, 0}, {400, 200}, &clicks);
    ui.ButtonAt("Other", {0, 600}, {400, 200}, &other);
    // Play covers 100 above and below the centre and Other 500 to 700 above it, so 500 below is
    // clear of both.
    Vec2 on = ui.Centre(), off = ui.Centre() + Vec2(0, 500), onOther = ui.Centre() - Vec2(0, 600);

    ui.Tap(on);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it: no click.
    ui.Down(on);
    EXPECT_TRUE(button->IsPressed());
    ui.Move(off);
    ui.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    // Pressed off it, released on it: no click either.
    ui.Down(off);
    ui.Move(on);
    ui.Up();
    EXPECT_EQ(clicks, 1);

    // Pressed on one button and released on another: neither clicks.
    ui.Down(on);
    ui.Move(onOther);
    ui.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);

    // Leaving and coming back before the release still clicks.
    ui.Down(on);
    ui.Move(off);
    ui.Move(on);
    ui.Up();
    EXPECT_EQ(clicks, 2);

    // A button that isn't interactable keeps the pointer but doesn't click.
    button->interactable = false;
    ui.Tap(on);
    EXPECT_EQ(clicks, 2);
    ui.Down(on);
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(button->IsPressed());
    ui.Up();

    // Nor does a switched-off one, which isn't there at all.
    button->interactable = true;
    button->GetNode().SetActive(false);
    ui.Tap(on);
    EXPECT_EQ(clicks, 2);
    button->GetNode().SetActive(true);
    ui.Tap(on);
    EXPECT_EQ(clicks, 3);

    // A cancelled touch never clicks.
    ui.Down(on);
    // The cancel is only queued here, so a frame has to run before the count means anything; no Up
    // follows it.
    ui.engine->GetInput().QueueCancel(0);
    ui.Frame();
    EXPECT_EQ(clicks, 3);
}

// FindPressableButton looks a button up by name, returns null if none can be pressed, and reports
// the screen point to press through its second argument. Two buttons share a name here, and
// swapping which panel is active shows that the choice depends on what can be pressed, not on
// creation order.
TEST(EventSystemPointer, APressByNameFindsOnlyAButtonAFingerCouldPress) {
    UiScene ui;
    Node* panelA = ui.Scene().CreateNode("PanelA", ui.canvasNode);
    Node* panelB = ui.Scene().CreateNode("PanelB", ui.canvasNode);
    Button* hidden = ui.ButtonAt("Restart", {0, 400}, {200, 100}, nullptr, panelA);
    Button* shown = ui.ButtonAt("Restart", {0, -400}, {200, 100}, nullptr, panelB);
    Vec2 at;
    panelA->SetActive(false);
    EXPECT_EQ(ui.Events().FindPressableButton("Restart", at), shown);
    EXPECT_EQ(at, shown->GetNode().GetComponent<RectTransform>()->GetScreenRect().Center());
    panelA->SetActive(true);
    panelB->SetActive(false);
    EXPECT_EQ(ui.Events().FindPressableButton("Restart", at), hidden);

    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    // Centred on the hidden button, larger than it (300 × 300 over 200 × 100) and added later, so
    // once enabled it takes the hits anywhere on the button.
    Image* cover = ui.Box("Cover", {0, 400}, {300, 300});
    cover->SetEnabled(false);
    Case cases[] = {
        {"not interactable", [&] { hidden->SetInteractable(false); },
         [&] { hidden->SetInteractable(true); }},
        {"scaled to nothing",
         [&] {
             hidden->GetNode().localScale = {0, 0, 1};
         },
         [&] {
             hidden->GetNode().localScale = {1, 1, 1};
         }},
        {"covered by another element", [&] { cover->SetEnabled(true); },
         [&] { cover->SetEnabled(false); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(ui.Events().FindPressableButton("Restart", at), nullptr);
        c.undo();
        // Finding the button again proves that the obstacle alone was the cause, and leaves a
        // clean start for the next case.
        EXPECT_EQ(ui.Events().FindPressableButton("Restart", at), hidden);
    }
    EXPECT_EQ(ui.Events().FindPressableButton("Next", at), nullptr);
}

TEST(EventSystemPointer, ALabelOnAButtonPassesThePressToIt) {
    UiScene ui;
    int clicks = 0;
    Button* button = ui.ButtonAt("Next", {0, 0}, {400, 200}, &clicks);
    Image* icon = ui.Box("Icon", {0, 0}, {100, 100}, &button->GetNode());
    // The raycast reports the topmost graphic, the icon, which has no click of its own; the tap
    // still counts because the press goes on to the button that is its parent.
    EXPECT_EQ(ui.Events().Raycast(ui.Centre()), icon);
    ui.Tap(ui.Centre());
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemPointer, PressTintsTheTargetGraphic) {
    UiScene ui;
    Button* button = ui.ButtonAt("Play", {0, 0}, {400, 200}, nullptr);
    auto* image = button->GetNode().GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ui.Down(ui.Centre());
    EXPECT_EQ(image->GetStateTint(), button->pressedColor);
    ui.Up();
    ui.Frame();
    EXPECT_EQ(image->GetStateTint(), button->normalColor);
    // Only the field is written here, so a frame runs before the tint is expected to follow.
    button->interactable = false;
    ui.Frame();
    EXPECT_EQ(image->GetStateTint(), button->disabledColor);
}

// A scene file with a button whose click is bound to a method by name, as content does it.
class Counter : public Component {
  public:
    int clicks = 0;
    void Count() { ++clicks; }
    // Publishes Count under the string that the scene file's onClick entry gives as its method;
    // the two must stay the same for the click to find it.
    static void Declare(Fields<Counter>& f) { f.Method("Count", &Counter::Count); }
};

TEST(EventSystemContent, ButtonClickBoundInContentCallsTheMethod) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("sluice-ui-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the scene is loaded. The id "logic" is what "@logic" in onClick refers to.
    std::ofstream(dir / "Scenes" / "Scene 1.json") << R"({"nodes": [
      {"name": "Logic", "id": "logic", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
           "sizeDelta": [400, 200]},
          {"type": "Image", "sprite": "button", "color": [0.3, 0.7, 1, 1]},
          {"type": "Button", "onClick": [{"target": "@logic", "method": "Count"}]}]}]}]})";
    EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    config.assetDirs = {dir.string()};
    auto registry = std::make_unique<ComponentRegistry>();
    // The type names used in the file have to be registered before the registry is moved into the
    // engine.
    RegisterRenderComponents(*registry);
    RegisterUiComponents(*registry);
    registry->Register<Counter>("Counter");
    Engine engine(config, std::move(registry));
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene(1));
    // The message after << is evaluated only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    engine.Frame(kFrame);
    // The button is anchored at the middle of the 540 × 960 screen, hence 270, 480. Press and
    // release get a frame each.
    engine.GetInput().QueueDown({270, 480});
    engine.Frame(kFrame);
    engine.GetInput().QueueUp();
    engine.Frame(kFrame);
    auto* counter = engine.GetActiveScene().FindObjectOfType<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->clicks, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sluice::test
