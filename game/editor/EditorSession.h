#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/editor/LevelDraft.h"
#include "platform/engine/EnginePlugin.h"

namespace sluice {

class Engine;

// A level as the editor hands it back: its file, and whether its maker has won it.
struct MadeLevel {
    std::string text;  // the level file; "solution" and "rating" in it once proven
    bool proven = false;
    int rating = 0;      // stars of the maker's winning try (0 unless proven)
    std::string origin;  // the file it was opened from; "" for a new level or a copy
};

// The editor's state across scene loads (a try goes to the game scene and comes back): the
// draft with its undo, where the view was, what it was opened from, and where it goes on save
// and close. Opened by one of the Open calls, which load the editor scene.
class EditorSession : public EnginePlugin {
  public:
    static constexpr int EditorScene = 2;

    EditorSession();
    ~EditorSession() override;

    // Each loads the editor scene; false with one error line, and nothing opened, on bad input.
    static bool OpenNew(Engine& engine, int theme);                 // an empty level, theme 0-based
    static bool OpenCopy(Engine& engine, int levelNumber);          // a shipped level, 1-based
    static bool OpenFile(Engine& engine, const std::string& path);  // made if missing
    static bool OpenText(Engine& engine, const std::string& text, const std::string& origin);
    // The session of the editor scene; nullptr when nothing was opened.
    static EditorSession* Of(Engine& engine);

    // Where Save hands the level; false with an error keeps the editor open. Without it Save
    // writes the file it was opened from (beside, then renamed over it).
    std::function<bool(Engine&, const MadeLevel&, std::string& error)> onSave;
    // Where Close goes; without it, the title scene.
    std::function<void(Engine&)> onClose;

    LevelDraft& Draft() { return *draft; }
    MadeLevel Made() const;
    const std::string& Origin() const { return origin; }

    // Plays the draft by the game's rules; back in the editor when the player leaves the run,
    // with the draft proven if the run was won.
    bool Try(Engine& engine);
    bool Save(Engine& engine, std::string& error);
    void Close(Engine& engine);
    // What the last try or save came to, for the editor to show ("" when all went well).
    std::string lastNote;

    // The editor's view, kept across a try.
    float viewY = 0;
    bool viewSet = false;

  private:
    static bool Open(Engine& engine, const std::string& text, const std::string& origin);
    std::unique_ptr<LevelDraft> draft;
    std::string origin;
};

}  // namespace sluice
