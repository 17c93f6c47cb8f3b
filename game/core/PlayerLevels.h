#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sluice {

class Engine;

// The levels a player made or imported: one level file each in the data folder's "levels"
// folder. Every write goes beside the file and is renamed over it, so a kill leaves the old file
// or the new one, never half of one; only the game holding the store's lock writes. A damaged
// file is listed as damaged and reported, never moved or deleted. Each call returns "" or the
// fault in a sentence, already logged as one error line.
class PlayerLevels {
  public:
    // Bigger than any level a player can make by a wide margin (the largest shipped one is
    // under 25 KB), small enough that an import never holds the game up.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    struct Entry {
        std::string file;  // "name.json", inside Folder()
        std::string name;  // the level's own "name", or the file's for a damaged one
        int theme = 0;     // 0..9, from the level's "level" number
        int best = 0;      // best stars won on it, 0..3
        bool damaged = false;
    };

    explicit PlayerLevels(Engine& engine);

    // "<data folder>/levels"; empty when the store keeps no folder (values in memory only).
    const std::string& Folder() const { return folder; }

    // Every level file, by file name; a damaged one gets its line each time it is listed.
    std::vector<Entry> List() const;
    std::string Load(const std::string& file, std::string& text) const;
    // Writes a checked level text over `file`, or into a new file named after the level when
    // `file` is empty; `saved` is the file written.
    std::string Save(const std::string& text, const std::string& file, std::string& saved);
    std::string Delete(const std::string& file);

    // A copy of the level in `toFolder` (made if missing), under its own file name; `written` is
    // the path. Nothing in the data folder changes.
    std::string Export(const std::string& file, const std::string& toFolder,
                       std::string& written) const;
    // A level file from anywhere, checked as the game would load it, saved as a new level;
    // `label` names it in the log instead of its path (a file the browser's picker copied).
    std::string Import(const std::string& path, std::string& saved, const std::string& label = "");
    // The same for a file's bytes that came without a path (the browser's file picker).
    std::string ImportText(const std::string& text, const std::string& label, std::string& saved);

    // Best stars live in the store under a key of the level's gameplay (Gamedata::MyLevelBestKey),
    // apart from the shipped levels' ratings: a changed level starts from none.
    int BestStars(const std::string& text) const;
    // Keeps `stars` when better than the best so far.
    void RecordStars(const std::string& text, int stars);

    // A file name from a level name: lower-case letters, digits and dashes only, never empty.
    static std::string FileNameFor(const std::string& levelName);
    // Whether `file` is a name this folder could hold (no path, no dot files, ".json").
    static bool IsLevelFileName(const std::string& file);
    // "" when `text` is a level the game plays; otherwise why not.
    std::string Check(const std::string& text) const;

  private:
    bool CanWrite(const std::string& what) const;
    std::string Refuse(const std::string& fault) const;
    std::string WriteNew(const std::string& text, std::string& saved);
    Engine& engine;
    std::string folder;
};

}  // namespace sluice
