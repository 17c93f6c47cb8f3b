#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

class ComponentRegistry;

// The level being made: its level file and the edits a maker makes to it, each one step of undo.
// Every edit is checked by the game's own level loader before it is taken, so a draft is always
// a level the game can build; an edit it would refuse changes nothing and says why (Fault).
// Any change clears the proof (solution and rating): a level is proven only by a win of what it
// now is.
class LevelDraft {
  public:
    static constexpr size_t MaxUndo = 100;
    static constexpr int MaxScreens = 8;
    static constexpr int ThemeCount = 10;

    explicit LevelDraft(const ComponentRegistry& registry);
    ~LevelDraft();

    // Starts afresh from a level file; "" or why it is not one (the draft is unchanged then).
    std::string Load(const std::string& text);
    // An empty level of a theme (0-based): a block of sand over the funnel.
    static std::string EmptyText(int theme);
    // A shipped level as a start of one's own: everything but its proof.
    static std::string CopyText(const std::string& shippedText, std::string& fault);

    std::string Text() const;
    const std::string& Fault() const { return fault; }

    bool Proven() const;
    int Rating() const;
    int Theme() const;
    int Required() const;
    int Screens() const;
    float CameraStart() const;  // the view's middle at the level's start
    float Top() const;          // the highest a maker may build
    static constexpr float Bottom = -7.0f;
    static constexpr float HalfWidth = 5.0f;

    // The edits: each true when it changed the level (one undo step), false with Fault() when
    // refused (or "" when it would change nothing).
    bool PaintSand(const std::vector<Vec2>& path, float radius, bool erase);
    bool AddRock(Vec2 from, Vec2 to, float width);
    // A palette item (a level file item as JSON text) placed with its origin at `at`.
    bool AddPiece(const std::string& itemJson, Vec2 at);
    bool MoveItem(int index, Vec2 to);
    bool RotateItem(int index, float degrees);
    bool DeleteItem(int index);
    bool SetCount(int index, int count);
    bool SetRequired(int count);
    bool SetScreens(int screens);
    bool SetTheme(int theme);
    struct Stroke {
        float at = 0;
        std::vector<Vec2> path;
    };
    // Records a won try as the proof; false with Fault() when the strokes can't be a solution.
    bool Prove(int rating, const std::vector<Stroke>& strokes);

    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // The items, for picking and showing a selection.
    int ItemCount() const;
    int ItemAt(Vec2 world, float reach) const;  // the nearest item within reach, or -1
    Vec2 ItemPosition(int index) const;
    int CountOf(int index) const;  // a liquid's particles, or -1 for anything else
    bool Turns(int index) const;   // whether it can be rotated

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string fault;
};

}  // namespace sluice
