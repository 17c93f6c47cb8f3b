#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

class Camera;
class EditorSession;
class LineRenderer;
class Slider;
class Text;

// The editor scene's hands: the finger on the level draws and erases sand, lays rock, places,
// moves and deletes pieces; the buttons (found by their names) pick tools and pieces, set the
// truck's count, the level's height and theme, undo, redo, try and save. The level shows as the
// game builds it, standing still (the editor's time is stopped).
class LevelEditor : public Component {
  public:
    enum class Tool { Sand, Erase, Rock, Move, Delete, Place };

    Camera* editorCamera = nullptr;
    Node* levelHolder = nullptr;
    Slider* scrollSlider = nullptr;
    Text* requiredText = nullptr;
    Text* screensText = nullptr;
    Text* themeText = nullptr;
    Text* countText = nullptr;
    Node* selectionPanel = nullptr;
    Node* palettePanel = nullptr;
    Node* provenMark = nullptr;
    Node* selectionRing = nullptr;
    Node* refusedMark = nullptr;  // shown a moment when an edit is refused
    LineRenderer* strokeLine = nullptr;
    std::string piecesFile = "Editor/Pieces";  // the palette, found among the assets

    // Brush radii, world units: a fine line, a finger, a shovel.
    static constexpr float kBrushes[] = {0.25f, 0.5f, 0.9f};

    Tool CurrentTool() const { return tool; }
    int Selected() const { return selected; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Declare(Fields<LevelEditor>& f);

  private:
    void HookButtons();
    void Press(const std::string& button);
    void LoadPalette();
    void Rebuild();
    void Refresh();
    void ApplyGesture(Vec2 end);
    void SetView(float y);
    float ViewTop() const;
    float ViewBottom() const;
    Vec2 WorldOf(Vec2 screen) const;

    EditorSession* session = nullptr;
    Node* shown = nullptr;
    Tool tool = Tool::Sand;
    int brush = 1;
    int selected = -1;
    std::vector<std::pair<std::string, std::string>> pieces;  // button name, item JSON
    int piece = -1;
    bool gesture = false;
    std::vector<Vec2> points;
    Vec2 pressedAt;
    float refusedUntil = -1;  // real time
    void Refused();
};

}  // namespace sluice
