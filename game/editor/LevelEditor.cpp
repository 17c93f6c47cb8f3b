/*
 * Turns button presses and the first finger's gestures into edits of a session's LevelDraft, and
 * shows the outcome. Buttons arrive in Press by node name, while Update collects a touch and hands
 * it to ApplyGesture when the finger lifts. Both then go the same way: a changed draft is built
 * anew in the scene by Rebuild, a refusal lights a mark for a while, and Refresh brings panels and
 * buttons in line. The draft and the scroll position live in the session, so Start has to find one
 * first. The selection is an item index, with -1 for none.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/editor/EditorSession.h"
#include "platform/base/Log.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr float kPickReach = 1.2f;  // world units from a piece's centre a finger still takes it
// World units the finger must travel from the last kept point before another is kept, so a slow
// drag doesn't pile up points.
constexpr float kPointSpacing = 0.1f;
constexpr float kMoved = 0.05f;  // a press that moved less is a tap
constexpr float kTurnStep = 15;  // degrees a turn button turns
constexpr int kCountStep = 5;
constexpr float kRefusedSeconds = 1.5f;  // real time: the editor's game time stands still
constexpr float kViewMargin = 3;         // how far past the level the view may scroll
// Lowest camera height the scroll range is reckoned from: with the margin of 3, the view runs from
// -6 up to at least 0.
constexpr float kOneScreenView = -3;
constexpr float kFirstViewRise = 1;
const Color kToolOn{1.0f, 0.78f, 0.24f, 1};
const Color kToolOff{0.23f, 0.18f, 0.36f, 1};

// Position carries meaning: Press and Refresh cast the index straight to Tool, so this order must
// match the enum's first values. Placing has no entry, as it is reached by picking a piece.
const char* const kToolButtons[] = {"ToolSand", "ToolErase", "ToolRock", "ToolMove", "ToolDelete"};
}  // namespace

constexpr float LevelEditor::kBrushes[];

// The code below checks every pointer bound here except levelHolder before using it, so an unset
// one is skipped rather than followed.
void LevelEditor::Declare(Fields<LevelEditor>& f) {
    f.Field("editorCamera", &LevelEditor::editorCamera)
        .Field("levelHolder", &LevelEditor::levelHolder)
        .Field("scrollSlider", &LevelEditor::scrollSlider)
        .Field("requiredText", &LevelEditor::requiredText)
        .Field("screensText", &LevelEditor::screensText)
        .Field("themeText", &LevelEditor::themeText)
        .Field("countText", &LevelEditor::countText)
        .Field("selectionPanel", &LevelEditor::selectionPanel)
        .Field("palettePanel", &LevelEditor::palettePanel)
        .Field("provenMark", &LevelEditor::provenMark)
        .Field("selectionRing", &LevelEditor::selectionRing)
        .Field("refusedMark", &LevelEditor::refusedMark)
        .Field("strokeLine", &LevelEditor::strokeLine)
        .Field("piecesFile", &LevelEditor::piecesFile);
}

void LevelEditor::Awake() {
    // The level stands still while it is made: no water runs, nothing falls.
    GetEngine().GetTime().timeScale = 0;
}

// The time scale belongs to the engine, not to this scene, so without this whatever runs next
// would stand still too.
void LevelEditor::OnDestroy() {
    GetEngine().GetTime().timeScale = 1;
}

void LevelEditor::Start() {
    session = EditorSession::Of(GetEngine());
    if (!session) {
        // Opened without a level (a scene load by number): an empty one of the first theme.
        Log::Error("The editor was opened with no level; it starts an empty one");
        EditorSession::OpenNew(GetEngine(), 0);
        // The session member is still null here, which makes Press and Update return at once.
        return;
    }
    LoadPalette();
    HookButtons();
    // Only the first visit picks a view; later ones keep the height stored in the session.
    if (!session->viewSet) {
        // A little over the level's start: pools go on top of the sand, under the top bar.
        session->viewY = session->Draft().CameraStart() + kFirstViewRise;
        session->viewSet = true;
    }
    if (!session->lastNote.empty()) Log::Error("Editor: " + session->lastNote);
    Rebuild();
    Refresh();
    // Comes last to clamp the stored height to this draft's range and to bring the camera and
    // slider to it.
    SetView(session->viewY);
}

void LevelEditor::LoadPalette() {
    pieces.clear();
    std::string file = GetEngine().GetResources().Locate(piecesFile);
    std::ifstream in(file);
    // In the order the palette writes them, so a placed piece reads as its maker wrote it.
    auto doc = in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json();
    // The parse is told not to throw: broken JSON gives a discarded value and an unopened file a
    // null one, and neither is an object, so both end here with an empty palette.
    if (!doc.is_object() || !doc.contains("pieces") || !doc["pieces"].is_array()) {
        Log::Error("The editor's pieces (" + piecesFile + ") can't be read: only sand and rock");
        return;
    }
    // The key is the name of the button that picks the piece: an entry named "Rope" answers to
    // "PieceRope". Entries without a string name or an item are passed over.
    for (const auto& p : doc["pieces"])
        if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("item"))
            pieces.emplace_back("Piece" + p["name"].get<std::string>(), p["item"].dump());
}

void LevelEditor::HookButtons() {
    std::vector<Button*> buttons = GetScene().FindObjectsOfType<Button>(true);
    for (Button* b : buttons) {
        std::string name = b->GetNode().name;
        // The name is copied when hooked, so a node renamed later still sends its old name to
        // Press, while Refresh reads the current one.
        b->onClick.AddListener([this, name] { Press(name); });
    }
    if (scrollSlider)
        scrollSlider->onValueChanged.AddListener([this] {
            if (!scrollSlider) return;
            float v = std::clamp(scrollSlider->value, 0.0f, 1.0f);
            // With a camera start of 5 the range is -6 to 8, so a slider at 0.5 puts the view at
            // 1.
            SetView(ViewBottom() + (ViewTop() - ViewBottom()) * v);
        });
}

void LevelEditor::Press(const std::string& name) {
    if (!session) return;
    LevelDraft& draft = session->Draft();
    bool changed = false;
    for (size_t t = 0; t < std::size(kToolButtons); ++t)
        if (name == kToolButtons[t]) {
            tool = static_cast<Tool>(t);
            // Forgets the picked piece, so placing again needs a fresh pick from the palette.
            piece = -1;
        }
    if (name == "Brush") brush = (brush + 1) % static_cast<int>(std::size(kBrushes));
    if (name == "Pieces" && palettePanel) palettePanel->SetActive(!palettePanel->IsActiveSelf());
    if (name == "ClosePieces" && palettePanel) palettePanel->SetActive(false);
    for (size_t k = 0; k < pieces.size(); ++k)
        if (name == pieces[k].first) {
            piece = static_cast<int>(k);
            tool = Tool::Place;
            if (palettePanel) palettePanel->SetActive(false);
        }
    if (name == "Undo") changed = draft.Undo();
    if (name == "Redo") changed = draft.Redo();
    if (name == "RequiredLess") changed = draft.SetRequired(draft.Required() - 1);
    if (name == "RequiredMore") changed = draft.SetRequired(draft.Required() + 1);
    if (name == "ScreensLess") changed = draft.SetScreens(draft.Screens() - 1);
    if (name == "ScreensMore") changed = draft.SetScreens(draft.Screens() + 1);
    // Wraps around: the last theme, 9, is followed by 0.
    if (name == "Theme") changed = draft.SetTheme((draft.Theme() + 1) % LevelDraft::ThemeCount);
    if (name == "CountLess")
        changed = draft.SetCount(selected, draft.CountOf(selected) - kCountStep);
    if (name == "CountMore")
        changed = draft.SetCount(selected, draft.CountOf(selected) + kCountStep);
    if (name == "TurnLeft") changed = draft.RotateItem(selected, kTurnStep);
    if (name == "TurnRight") changed = draft.RotateItem(selected, -kTurnStep);
    if (name == "DeletePiece" && draft.DeleteItem(selected)) {
        selected = -1;
        changed = true;
    }
    // Undo and redo can add or remove items, so the old index might now point at a different one.
    if (name == "Undo" || name == "Redo") selected = -1;
    // The top of the scroll range follows the draft's camera start, so the stored height may now
    // lie outside it. A real change jumps to the new start; a refused one keeps the view.
    if (name == "ScreensLess" || name == "ScreensMore") {
        session->viewY = std::clamp(session->viewY, ViewBottom(), ViewTop());
        SetView(changed ? draft.CameraStart() + kFirstViewRise : session->viewY);
    }
    if (name == "Try") {
        // Keeps Start from resetting the scroll height when the editor opens again on this
        // session.
        session->viewSet = true;
        if (!session->Try(GetEngine())) Log::Error("Editor: the level can't be tried");
        return;
    }
    if (name == "Save") {
        std::string error;
        if (!session->Save(GetEngine(), error)) {
            Log::Error("The level was not saved: " + error);
            Refused();
        }
    }
    if (name == "Back") return session->Close(GetEngine());
    if (!changed && !draft.Fault().empty()) {
        Log::Error("Editor: " + draft.Fault());
        Refused();
    }
    if (changed) Rebuild();
    Refresh();
}

// A further refusal while the mark is up pushes its end back. Update hides it once the time has
// passed.
void LevelEditor::Refused() {
    refusedUntil = GetTime().unscaledTime + kRefusedSeconds;
    if (refusedMark) refusedMark->SetActive(true);
}

// Builds the whole level again from the draft's text instead of patching nodes, so what is seen
// can't drift from the draft. If the text doesn't load as exactly one root, nothing is shown and
// shown stays null.
void LevelEditor::Rebuild() {
    if (shown) shown->Destroy();
    shown = nullptr;
    auto roots =
        ContentLoader(GetEngine().GetRegistry()).LoadText(session->Draft().Text(), "the level");
    if (roots.size() != 1) return;
    shown = GetScene().Instantiate(*roots.front(), levelHolder);
}

void LevelEditor::Refresh() {
    LevelDraft& draft = session->Draft();
    // An edit may have left fewer items than the index assumes. From here selected may be -1, and
    // it is still passed to CountOf, Turns and ItemPosition, which must accept that.
    if (selected >= draft.ItemCount()) selected = -1;
    if (requiredText) requiredText->SetText(std::to_string(draft.Required()));
    if (screensText) screensText->SetText(std::to_string(draft.Screens()));
    if (themeText) themeText->SetText(std::to_string(draft.Theme() + 1));
    if (provenMark) provenMark->SetActive(draft.Proven());
    // Zero particles still counts as a liquid; only -1 means the item has no count.
    bool liquid = draft.CountOf(selected) >= 0;
    if (selectionPanel) selectionPanel->SetActive(selected >= 0);
    if (countText) {
        countText->GetNode().SetActive(liquid);
        countText->SetText(liquid ? std::to_string(draft.CountOf(selected)) : "");
    }
    if (selectionPanel) {
        // Only the controls that do something to this piece.
        bool turns = draft.Turns(selected);
        for (const char* name : {"CountLess", "CountMore"})
            if (Node* n = selectionPanel->FindChild(name)) n->SetActive(liquid);
        for (const char* name : {"TurnLeft", "TurnRight"})
            if (Node* n = selectionPanel->FindChild(name)) n->SetActive(turns);
    }
    if (selectionRing) {
        selectionRing->SetActive(selected >= 0);
        Vec2 p = draft.ItemPosition(selected);
        selectionRing->SetPosition({p.x, p.y, 0});
    }
    for (Button* b : GetScene().FindObjectsOfType<Button>(true)) {
        const std::string& name = b->GetNode().name;
        bool on = false;
        for (size_t t = 0; t < std::size(kToolButtons); ++t)
            on = on || (name == kToolButtons[t] && tool == static_cast<Tool>(t));
        on = on || (name == "Pieces" && tool == Tool::Place);
        // Marks the buttons whose colour is managed here; the others keep their own.
        bool isTool = name == "Pieces";
        for (const char* t : kToolButtons) isTool = isTool || name == t;
        if (isTool)
            if (auto* image = b->GetNode().GetComponent<Image>())
                image->SetColor(on ? kToolOn : kToolOff);
        if (name == "Brush")
            if (Node* icon = b->GetNode().FindChild("Icon")) {
                float s = 0.45f + 0.3f * static_cast<float>(brush);
                icon->localScale = {s, s, 1};
            }
        if (name == "Undo" || name == "Redo")
            b->interactable = name == "Undo" ? draft.CanUndo() : draft.CanRedo();
    }
}

// The floor on the camera start keeps the top at 0 or above: a start of 5 gives 8, a start of -10
// gives 0. As the bottom is -6, SetView never divides by zero.
float LevelEditor::ViewTop() const {
    return std::max(session->Draft().CameraStart(), kOneScreenView) + kViewMargin;
}

float LevelEditor::ViewBottom() const {
    return kOneScreenView - kViewMargin;
}

void LevelEditor::SetView(float y) {
    y = std::clamp(y, ViewBottom(), ViewTop());
    session->viewY = y;
    if (editorCamera) {
        Vec3 p = editorCamera->GetNode().GetPosition();
        editorCamera->GetNode().SetPosition({p.x, y, p.z});
    }
    // Set without notifying, since the slider's listener calls SetView itself.
    if (scrollSlider)
        scrollSlider->SetValueWithoutNotify((y - ViewBottom()) / (ViewTop() - ViewBottom()));
}

Vec2 LevelEditor::WorldOf(Vec2 screen) const {
    if (!editorCamera) return screen;
    float z = editorCamera->GetNode().GetPosition().z;
    // The depth is the camera's negated z, its distance to the z = 0 plane where the ring and the
    // stroke line are placed.
    return editorCamera->ScreenToWorldPoint({screen.x, screen.y, -z}).XY();
}

// Follows one gesture from press to lift, using touch 0 only. The gesture flag is decided at Began
// and holds until Ended or Canceled, and points has at least the press position while it is set.
void LevelEditor::Update() {
    if (!session) return;
    const Input& input = GetInput();
    if (refusedMark && refusedUntil >= 0 && GetTime().unscaledTime >= refusedUntil) {
        refusedMark->SetActive(false);
        refusedUntil = -1;
    }
    // Back folds the pieces away, or leaves the editor.
    if (input.BackPressed()) {
        if (palettePanel && palettePanel->IsActiveSelf())
            palettePanel->SetActive(false);
        else
            return session->Close(GetEngine());
    }
    if (input.TouchCount() == 0) return;
    Touch touch = input.GetTouch(0);
    Vec2 world = WorldOf(touch.position);
    if (touch.phase == TouchPhase::Began) {
        // A press on a button belongs to the button, for all of its gesture.
        gesture = !GetScene().GetSystem<EventSystem>().IsPointerOverGameObject(touch.fingerId);
        points = {world};
        pressedAt = world;
        if (gesture && tool == Tool::Move) {
            // Picked at the press so the drag knows what it moves; pressing empty ground gives -1
            // and clears the selection.
            selected = session->Draft().ItemAt(world, kPickReach);
            Refresh();
        }
    }
    if (!gesture) return;
    if (touch.phase == TouchPhase::Moved && (world - points.back()).Magnitude() >= kPointSpacing)
        points.push_back(world);
    if (strokeLine) {
        std::vector<Vec3> line;
        bool draws = tool == Tool::Sand || tool == Tool::Erase || tool == Tool::Rock;
        if (draws && tool == Tool::Rock)
            line = {{pressedAt.x, pressedAt.y, 0}, {world.x, world.y, 0}};
        if (draws && tool != Tool::Rock)
            for (Vec2 p : points) line.push_back({p.x, p.y, 0});
        // PaintSand takes the brush as a radius and AddRock as a full width, so a brush of 0.5
        // previews 1 wide for sand and 0.5 for rock.
        strokeLine->width = tool == Tool::Rock ? kBrushes[brush] : 2 * kBrushes[brush];
        strokeLine->SetPositions(std::move(line));
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        gesture = false;
        // A canceled touch drops the stroke without editing, though an item picked at its press
        // stays selected.
        if (touch.phase == TouchPhase::Ended) ApplyGesture(world);
        if (strokeLine) strokeLine->SetPositions({});
    }
}

void LevelEditor::ApplyGesture(Vec2 end) {
    LevelDraft& draft = session->Draft();
    bool changed = false;
    switch (tool) {
        case Tool::Sand:
        case Tool::Erase:
            // The last stretch may be shorter than the point spacing, so the lift point is added
            // here. A tap leaves a path of one point.
            if (points.back() != end) points.push_back(end);
            changed = draft.PaintSand(points, kBrushes[brush], tool == Tool::Erase);
            break;
        case Tool::Rock:
            changed = draft.AddRock(pressedAt, end, kBrushes[brush]);
            break;
        case Tool::Move:
            // Moves by the drag's offset, so the item doesn't jump to the finger: one at (2, 1),
            // gripped at (2.5, 1) and let go at (3.5, 1), goes to (3, 1). A tap only selects.
            if (selected >= 0 && (end - pressedAt).Magnitude() >= kMoved)
                changed =
                    draft.MoveItem(selected, draft.ItemPosition(selected) + (end - pressedAt));
            break;
        case Tool::Delete: {
            int at = draft.ItemAt(end, kPickReach);
            changed = draft.DeleteItem(at);
            break;
        }
        case Tool::Place:
            if (piece >= 0 && piece < static_cast<int>(pieces.size())) {
                changed = draft.AddPiece(pieces[piece].second, end);
                // Selects the new piece, which relies on AddPiece putting it at the end of the
                // items.
                if (changed) selected = draft.ItemCount() - 1;
            }
            break;
    }
    // An edit that would change nothing leaves the fault empty, so it passes without a mark.
    if (!changed && !draft.Fault().empty()) {
        Log::Error("Editor: " + draft.Fault());
        Refused();
    }
    if (changed) Rebuild();
    Refresh();
}

}  // namespace sluice
