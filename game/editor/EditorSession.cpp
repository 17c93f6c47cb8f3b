/*
 * Carries one level draft between the editor scene, a trial run and its file. The Open calls all
 * end in one private Open, which replaces the draft only once the text has loaded and then
 * switches to the editor scene. Try lends the draft's text to the game and takes the result back
 * in a callback, which proves the draft after a win and returns to the editor. Save and Close use
 * the host's handlers when set, or else the file it came from and the title scene.
 */
#include "game/editor/EditorSession.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "game/core/CustomLevel.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace sluice {

namespace {
constexpr int kTitleScene = 0;
constexpr int kShippedLevels = 100;
// A level file is a few kilobytes; anything far bigger is not one.
constexpr std::streamoff kMaxFileBytes = 4 << 20;

// Fills error with the end of a sentence, such as "can't be read", for the caller to put after
// "it". text is left alone on failure.
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "can't be read";
        return false;
    }
    // The stream was opened at its end, so its position is the file's size; the limit is 4 MiB.
    if (in.tellg() > kMaxFileBytes) {
        error = "is far too big for a level (" + std::to_string(in.tellg()) + " bytes)";
        return false;
    }
    // Without going back to the start, the copy below would find nothing left to read.
    in.seekg(0);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

std::vector<LevelDraft::Stroke> StrokesOf(const CustomLevel::Outcome& outcome) {
    std::vector<LevelDraft::Stroke> out;
    for (const auto& s : outcome.strokes) out.push_back({s.at, s.path});
    return out;
}
}  // namespace

EditorSession::EditorSession() = default;
EditorSession::~EditorSession() = default;

EditorSession* EditorSession::Of(Engine& engine) {
    EditorSession* session = engine.FindPlugin<EditorSession>();
    // A session with no draft counts as none, so whoever gets one from here can call Draft(),
    // which dereferences the pointer unchecked.
    return session && session->draft ? session : nullptr;
}

bool EditorSession::Open(Engine& engine, const std::string& text, const std::string& from) {
    // Loaded into a draft of its own first: if the text is bad, the session already open keeps its
    // level, undo and origin.
    auto draft = std::make_unique<LevelDraft>(engine.GetRegistry());
    std::string fault = draft->Load(text);
    if (!fault.empty()) {
        Log::Error("The editor can't open " + (from.empty() ? std::string("this level") : from) +
                   ": " + fault);
        return false;
    }
    EditorSession& session = engine.GetPlugin<EditorSession>();
    session.draft = std::move(draft);
    session.origin = from;
    // The view and the note belong to the level before. onSave and onClose are left as the host
    // set them.
    session.viewSet = false;
    session.lastNote.clear();
    // A run still in progress is stopped before the scene changes.
    CustomLevel::Stop(engine);
    return engine.LoadScene(EditorScene);
}

bool EditorSession::OpenNew(Engine& engine, int theme) {
    // Themes count from 0 here but from 1 in the message, so theme -1 is reported as theme 0.
    if (theme < 0 || theme >= LevelDraft::ThemeCount) {
        Log::Error("The editor has no theme " + std::to_string(theme + 1) + "; themes are 1 to " +
                   std::to_string(LevelDraft::ThemeCount));
        return false;
    }
    return Open(engine, LevelDraft::EmptyText(theme), "");
}

bool EditorSession::OpenCopy(Engine& engine, int levelNumber) {
    // Numbers outside 1 to 100 give an empty path, which shares the "no such level" message with a
    // file that can't be found or read.
    std::string file =
        levelNumber >= 1 && levelNumber <= kShippedLevels
            ? engine.GetResources().Locate("Levels/Level (" + std::to_string(levelNumber) + ")")
            : "";
    std::string text, error, fault;
    if (file.empty() || !ReadFile(file, text, error)) {
        Log::Error("The editor can't copy level " + std::to_string(levelNumber) +
                   ": there is no such level");
        return false;
    }
    std::string copy = LevelDraft::CopyText(text, fault);
    if (copy.empty()) {
        Log::Error("The editor can't copy level " + std::to_string(levelNumber) + ": " + fault);
        return false;
    }
    // The copy gets no origin, so without an onSave handler Save refuses it and can't write over
    // the shipped level.
    return Open(engine, copy, "");
}

bool EditorSession::OpenFile(Engine& engine, const std::string& path) {
    std::string text, error;
    if (!std::ifstream(path)) {
        // A file not yet made: a new level that saves there.
        return Open(engine, LevelDraft::EmptyText(0), path);
    }
    if (!ReadFile(path, text, error)) {
        Log::Error("The editor can't open '" + path + "': it " + error);
        return false;
    }
    return Open(engine, text, path);
}

bool EditorSession::OpenText(Engine& engine, const std::string& text, const std::string& from) {
    return Open(engine, text, from);
}

MadeLevel EditorSession::Made() const {
    MadeLevel made;
    if (!draft) return made;
    made.text = draft->Text();
    made.proven = draft->Proven();
    made.rating = draft->Rating();
    made.origin = origin;
    return made;
}

bool EditorSession::Try(Engine& engine) {
    // The callback holds this session and proves whichever draft it has when the run ends, so that
    // must still be the draft that was played.
    return CustomLevel::Play(
        engine, draft->Text(), [this](Engine& e, const CustomLevel::Outcome& o) {
            lastNote.clear();
            // A lost or abandoned run leaves the draft as it was. A win can still fail to prove
            // it, for example with more strokes than a solution may hold.
            if (o.won && !draft->Prove(o.rating, StrokesOf(o))) {
                lastNote = draft->Fault();
                Log::Error("The win can't prove the level: " + lastNote);
            }
            if (o.won && lastNote.empty())
                Log::Info("The level is proven: won with " + std::to_string(o.rating) + " stars");
            e.LoadScene(EditorScene);
        });
}

bool EditorSession::Save(Engine& engine, std::string& error) {
    MadeLevel made = Made();
    // A handler takes over completely: the origin is neither needed nor written.
    if (onSave) return onSave(engine, made, error);
    if (origin.empty()) {
        error = "there is nowhere to save it";
        return false;
    }
    // The old file stays whole until the new one is complete, so a failed write costs only the
    // extra ".saving" file.
    std::string beside = origin + ".saving";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << made.text;
        // Flushing here brings a full disk to light while it can still be reported; the destructor
        // would swallow it.
        if (!out.flush()) {
            std::remove(beside.c_str());
            error = "'" + origin + "' couldn't be written";
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed.
    if (std::rename(beside.c_str(), origin.c_str()) != 0) {
        std::remove(beside.c_str());
        error = "'" + origin + "' couldn't be written";
        return false;
    }
    Log::Info("Saved the level to '" + origin + "'" + (made.proven ? ", proven" : ", not proven"));
    return true;
}

void EditorSession::Close(Engine& engine) {
    if (onClose) return onClose(engine);
    // The draft stays in the session, so Of still finds it until another Open replaces it.
    engine.LoadScene(kTitleScene);
}

}  // namespace sluice
