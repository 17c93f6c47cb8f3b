/*
 * Keeps levels as JSON files in one folder under the data folder. A new or imported text passes
 * Check and CanWrite, then WriteNew finds a free file name and WriteBesideAndRename puts the file
 * in place; Save with a given name skips the search and replaces that file. Reading goes through
 * ReadSmallFile, which caps the size. Stars are not in these files: BestStars and RecordStars keep
 * them in the engine's store, under a hash of the gameplay fields taken from the level's text.
 */
#include "game/core/PlayerLevels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/core/Gamedata.h"
#include "game/core/LevelFile.h"
#include "platform/base/Log.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "levels";
constexpr size_t kMaxNameChars = 40;
constexpr int kMaxSameName = 1000;

// Call this before anything else that may set errno, such as close, or the text describes the
// wrong fault.
std::string Errno() {
    return std::strerror(errno);
}

// Reads a regular file of at most `limit` bytes. Anything else (a folder, a device, a pipe) is
// refused before it is opened: /dev/zero would never end and a pipe could block the game.
std::string ReadSmallFile(const std::string& path, size_t limit, std::string& out) {
    struct stat st {};
    // stat follows links, so a link to a regular file is read, while a link to a device is refused
    // for what it points at.
    if (stat(path.c_str(), &st) != 0) return "it can't be opened (" + Errno() + ")";
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file (a device, a pipe or a socket)";
    if (static_cast<size_t>(st.st_size) > limit)
        return "it is " + std::to_string(st.st_size) + " bytes, more than a level may be (" +
               std::to_string(limit) + ")";
    // If a pipe takes the path's place after the stat, O_NONBLOCK makes the open return at once
    // instead of waiting for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "it can't be opened (" + Errno() + ")";
    out.clear();
    char buffer[16384];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal arrived before any byte was read; nothing is lost, so the read is simply tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The sentence is built before close, which may overwrite errno.
            std::string fault = "it can't be read (" + Errno() + ")";
            close(fd);
            return fault;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        // It may have grown since it was measured.
        if (out.size() > limit) {
            close(fd);
            return "it is more than " + std::to_string(limit) + " bytes, more than a level may be";
        }
    }
    close(fd);
    return "";
}

// write may take fewer bytes than it was given, so each round goes on from `done`. A result of 0
// counts as failure, since a retry could loop for ever.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Beside the file, synced, then renamed over it and the folder synced: a kill at any moment
// leaves the old file or the new one whole.
std::string WriteBesideAndRename(const fs::path& target, const std::string& text) {
    // "dam.json" is first written as ".dam.json.new". Being in the same folder keeps the rename
    // within one file system, and IsLevelFileName refuses such a name, so List passes over one
    // left behind by a kill.
    fs::path beside = target.parent_path() / ("." + target.filename().string() + ".new");
    int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "can't write " + beside.string() + " (" + Errno() + ")";
    // The bytes must reach the disk before the rename: otherwise a power cut could leave the final
    // name on an empty or partial file.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    std::string fault = ok ? "" : "can't write " + beside.string() + " (" + Errno() + ")";
    close(fd);
    if (ok && rename(beside.c_str(), target.c_str()) != 0) {
        fault =
            "can't rename " + beside.string() + " over " + target.string() + " (" + Errno() + ")";
        ok = false;
    }
    if (!ok) {
        // The target has not been touched at this point, so dropping the partial copy leaves
        // things as they were.
        unlink(beside.c_str());
        return fault;
    }
    // The rename is an entry in the folder, so the folder needs its own sync to make it last. A
    // failure here is not reported: the new file is already in place.
    int dir = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    KeepDataFolderWrites();
    return "";
}

// FNV-1a, 64 bits: a stable name for a level's gameplay across runs and machines.
std::string Fingerprint(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit back, four bits at a time, so leading zeros stay: 0x1f becomes
    // fourteen zeros and "1f".
    for (int i = 15; i >= 0; --i, h >>= 4) out[i] = digits[h & 15];
    return out;
}

// What decides how a level plays: its number (the theme), count, camera, sand and items. A new
// name or a new recorded solution is the same puzzle.
std::string GameplayOf(const nlohmann::ordered_json& level) {
    // Keys are copied in the list's order and dumped without spaces, so neither the layout of the
    // file nor the order of its top-level keys matters; the order inside nested objects does.
    // Adding a key to the list changes the fingerprint of each level that has it, and stars
    // already stored for those levels are no longer found.
    nlohmann::ordered_json play = nlohmann::ordered_json::object();
    for (const char* key : {"level", "required", "camera", "sand", "items"})
        if (level.contains(key)) play[key] = level[key];
    return play.dump();
}

// Paths are quoted whole: a clipped one would hide the very file the line is about.
std::string QuotedName(const std::string& path) {
    // Piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + s + "'".
    std::string out = "'";
    out += path;
    out += '\'';
    return out;
}

}  // namespace

PlayerLevels::PlayerLevels(Engine& e) : engine(e) {
    // Without a data folder `folder` stays empty, which CanWrite, List and Load take to mean that
    // there is nowhere to keep levels.
    const std::string& data = engine.GetConfig().dataDir;
    if (!data.empty()) folder = (fs::path(data) / kFolderName).string();
}

// Each run of other characters becomes one dash, and dashes at either end are dropped: "My  Level
// #2!" gives "my-level-2.json". A name with no ASCII letter or digit at all gives "level.json".
std::string PlayerLevels::FileNameFor(const std::string& levelName) {
    std::string out;
    // Read as unsigned char because tolower is undefined for negative values, which the bytes of
    // UTF-8 letters would be where char is signed.
    for (unsigned char c : levelName) {
        char lower = static_cast<char>(std::tolower(c));
        bool plain = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (plain)
            out += lower;
        else if (!out.empty() && out.back() != '-')
            out += '-';
        // Each round adds at most one character, so the length can't pass kMaxNameChars.
        if (out.size() >= kMaxNameChars) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return (out.empty() ? "level" : out) + ".json";
}

bool PlayerLevels::IsLevelFileName(const std::string& file) {
    constexpr size_t kSuffix = 5;  // ".json"
    // The extra 16 leave room for what WriteNew appends: 40 characters, "-1000" and ".json" make
    // 50, under the limit of 56. The first test refuses a bare ".json".
    if (file.size() <= kSuffix || file.size() > kMaxNameChars + 16) return false;
    if (file.compare(file.size() - kSuffix, kSuffix, ".json") != 0) return false;
    if (file.front() == '.' || file.front() == '-') return false;
    // No slash or further dot gets through, so joining the name to `folder` can't lead out of it.
    // Load, Save and Delete rely on this for names their callers pass in.
    for (char c : file.substr(0, file.size() - kSuffix))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Logs the sentence and returns it unchanged, so a caller can report and leave in one statement. A
// fault that has been through here must not be passed in again, or it is logged twice.
std::string PlayerLevels::Refuse(const std::string& fault) const {
    Log::Error(fault);
    return fault;
}

bool PlayerLevels::CanWrite(const std::string& what) const {
    if (folder.empty()) {
        Refuse("My levels: can't " + what + ": this game keeps no data folder");
        return false;
    }
    if (!engine.GetStore().CanSave()) {
        // The game holding the store's lock is the one writer of the whole data folder.
        Refuse("My levels: can't " + what + ": this window doesn't save (" +
               engine.GetStore().NotSavingNotice() + ")");
        return false;
    }
    return true;
}

std::string PlayerLevels::Check(const std::string& text) const {
    // The size is tested before any parsing, because ImportText passes in text that ReadSmallFile
    // may not have measured.
    if (text.size() > kMaxFileBytes)
        return std::to_string(text.size()) + " bytes, more than a level may be (" +
               std::to_string(kMaxFileBytes) + ")";
    // Built as the game would build it to play: bad JSON is placed by line and column, and a
    // value out of a piece's bounds or more nodes than a level may have is found now rather than
    // when the player presses it.
    auto build = [&]() -> std::string {
        std::vector<LogCapture::Line> said;
        {
            // The loader tells its faults through the log, so its lines are captured and the first
            // error among them becomes the answer. The inner block ends the capture before the
            // lines are searched.
            LogCapture quiet;
            ContentLoader loader(engine.GetRegistry());
            if (!loader.LoadText(text, "level").empty()) return "";
            said = quiet.Lines();
        }
        for (const auto& line : said)
            if (line.level == Log::Level::Error) return line.text;
        return "it builds nothing";
    };
    // The `false` turns exceptions off: bad JSON comes back as a discarded value. build() then
    // runs on it just for the loader's message, which says where the text is broken.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not a level file: " + build();
    // Tested ahead of LevelFile::Read so that JSON of some other kind gets a plain answer, not a
    // complaint about one field.
    if (!doc.is_object() || !doc.contains("level") || !doc.contains("sand"))
        return "not a Sluice level (no \"level\" and \"sand\" in it)";
    nlohmann::ordered_json level;
    if (std::string fault = LevelFile::Read(text, level); !fault.empty())
        return "a damaged level: " + fault;
    if (std::string fault = build(); !fault.empty())
        return "a level the game can't build: " + fault;
    return "";
}

std::vector<PlayerLevels::Entry> PlayerLevels::List() const {
    std::vector<Entry> out;
    std::error_code ec;
    // The error_code forms don't throw on file system errors, so a folder that doesn't exist yet
    // gives an empty list.
    if (folder.empty() || !fs::is_directory(folder, ec)) return out;
    std::vector<std::string> files;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        std::string file = item.path().filename().string();
        if (IsLevelFileName(file) && item.is_regular_file(ec)) files.push_back(file);
    }
    // Directory order is unspecified, so sorting keeps the list the same between calls. It
    // compares characters, not numbers: "dam-10.json" comes before "dam-2.json".
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        Entry entry;
        entry.file = file;
        entry.name = file.substr(0, file.size() - 5);
        std::string text;
        std::string fault = ReadSmallFile((fs::path(folder) / file).string(), kMaxFileBytes, text);
        nlohmann::ordered_json level;
        if (fault.empty()) fault = LevelFile::Read(text, level);
        if (!fault.empty()) {
            entry.damaged = true;
            Log::Error("My levels: " + QuotedName((fs::path(folder) / file).string()) +
                       " is damaged and is left as it is: " + fault);
        } else {
            if (level.contains("name") && !level["name"].get<std::string>().empty())
                entry.name = level["name"].get<std::string>();
            // Ten levels to a theme: levels 1 to 10 give 0, 11 gives 1, and 91 and up give 9.
            // Without the clamp, level 101 would give 10, past the last theme.
            entry.theme = std::clamp((level["level"].get<int>() - 1) / 10, 0, 9);
            entry.best = BestStars(text);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// Tests the name and the size but not the content, which is handed back unparsed. On a fault
// `text` may hold part of the file, so use it only when the result is empty.
std::string PlayerLevels::Load(const std::string& file, std::string& text) const {
    if (!IsLevelFileName(file)) return Refuse("My levels: no level " + QuotedName(file));
    if (folder.empty()) return Refuse("My levels: this game keeps no data folder");
    std::string path = (fs::path(folder) / file).string();
    if (std::string fault = ReadSmallFile(path, kMaxFileBytes, text); !fault.empty())
        return Refuse("My levels: can't load " + QuotedName(path) + ": " + fault);
    return "";
}

// The text must have passed Check and the folder must exist: the result of Read is not looked at
// here. Three levels called "Dam" become dam.json, dam-2.json and dam-3.json.
std::string PlayerLevels::WriteNew(const std::string& text, std::string& saved) {
    nlohmann::ordered_json level;
    LevelFile::Read(text, level);
    std::string name = level.contains("name") ? level["name"].get<std::string>() : "";
    std::string base = FileNameFor(name);
    // Takes the ".json" off again so that a number can go before it.
    base.resize(base.size() - 5);
    std::error_code ec;
    for (int n = 1; n <= kMaxSameName; ++n) {
        std::string file = n == 1 ? base + ".json" : base + "-" + std::to_string(n) + ".json";
        // A taken name is passed over, so a new level doesn't replace an older one.
        if (fs::exists(fs::path(folder) / file, ec)) continue;
        if (std::string fault = WriteBesideAndRename(fs::path(folder) / file, text); !fault.empty())
            return Refuse("My levels: " + fault);
        saved = file;
        Log::Info("My levels: saved " + QuotedName((fs::path(folder) / file).string()));
        return "";
    }
    return Refuse("My levels: " + std::to_string(kMaxSameName) + " levels are named '" +
                  ClipForLog(base) + "' already; give this one another name");
}

// `saved` is set only on success. A valid `file` that doesn't exist yet is created, since the
// rename needs no old file.
std::string PlayerLevels::Save(const std::string& text, const std::string& file,
                               std::string& saved) {
    // CanWrite has already logged the full reason, so this short answer goes back without Refuse.
    if (!CanWrite("save a level")) return "not saved";
    if (std::string fault = Check(text); !fault.empty())
        return Refuse("My levels: not saved, " + fault);
    std::error_code ec;
    // A folder that is already there is not an error, so this needs no test first.
    fs::create_directories(folder, ec);
    if (ec) return Refuse("My levels: can't make " + QuotedName(folder) + ": " + ec.message());
    if (file.empty()) return WriteNew(text, saved);
    if (!IsLevelFileName(file)) return Refuse("My levels: no level " + QuotedName(file));
    fs::path target = fs::path(folder) / file;
    if (std::string fault = WriteBesideAndRename(target, text); !fault.empty())
        return Refuse("My levels: " + fault);
    saved = file;
    Log::Info("My levels: saved " + QuotedName(target.string()));
    return "";
}

// The stars stay in the store: a level with the same gameplay, saved or imported later, finds them
// again.
std::string PlayerLevels::Delete(const std::string& file) {
    if (!CanWrite("delete a level")) return "not deleted";
    if (!IsLevelFileName(file)) return Refuse("My levels: no level " + QuotedName(file));
    fs::path target = fs::path(folder) / file;
    if (unlink(target.c_str()) != 0)
        return Refuse("My levels: can't delete " + QuotedName(target.string()) + " (" + Errno() +
                      ")");
    KeepDataFolderWrites();
    Log::Info("My levels: deleted " + QuotedName(target.string()));
    return "";
}

// There is no CanWrite test, as the copy goes to the caller's folder, so a window that doesn't
// save can still export. A file of the same name in that folder is replaced.
std::string PlayerLevels::Export(const std::string& file, const std::string& toFolder,
                                 std::string& written) const {
    std::string text;
    // Load has logged its fault already, so it is passed on as it is.
    if (std::string fault = Load(file, text); !fault.empty()) return fault;
    if (toFolder.empty()) return Refuse("My levels: export needs a folder to write to");
    std::error_code ec;
    fs::path dir(toFolder);
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return Refuse("My levels: can't export to " + QuotedName(toFolder) +
                      ": it is not a folder");
    fs::create_directories(dir, ec);
    if (ec)
        return Refuse("My levels: can't export to " + QuotedName(toFolder) + ": " + ec.message());
    fs::path target = dir / file;
    if (std::string fault = WriteBesideAndRename(target, text); !fault.empty())
        return Refuse("My levels: export failed, " + fault);
    written = target.string();
    Log::Info("My levels: exported " + QuotedName(file) + " to " + QuotedName(written));
    return "";
}

std::string PlayerLevels::Import(const std::string& path, std::string& saved,
                                 const std::string& label) {
    if (path.empty()) return Refuse("My levels: import needs the path of a level file");
    const std::string& named = label.empty() ? path : label;
    std::string text;
    if (std::string fault = ReadSmallFile(path, kMaxFileBytes, text); !fault.empty())
        return Refuse("My levels: can't import " + QuotedName(named) + ": " + fault);
    return ImportText(text, named, saved);
}

std::string PlayerLevels::ImportText(const std::string& text, const std::string& label,
                                     std::string& saved) {
    // Checked before CanWrite, the other way round from Save, so a bad file gets its own reason
    // even in a window that can't save.
    if (std::string fault = Check(text); !fault.empty())
        return Refuse("My levels: can't import " + QuotedName(label) + ": " + fault);
    if (!CanWrite("import a level")) return "not imported";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Refuse("My levels: can't make " + QuotedName(folder) + ": " + ec.message());
    // An import makes a new file even when the same level is already here. Both copies share their
    // stars, because their gameplay gives the same key.
    return WriteNew(text, saved);
}

int PlayerLevels::BestStars(const std::string& text) const {
    nlohmann::ordered_json level;
    if (!LevelFile::Read(text, level).empty()) return 0;
    int stored =
        engine.GetStore().GetInt(Gamedata::MyLevelBestKey(Fingerprint(GameplayOf(level))), 0);
    // A stored value outside 0 to 3 is brought into range for the caller; the store itself is not
    // changed.
    return std::clamp(stored, 0, 3);
}

void PlayerLevels::RecordStars(const std::string& text, int stars) {
    nlohmann::ordered_json level;
    if (!LevelFile::Read(text, level).empty()) return;
    std::string key = Gamedata::MyLevelBestKey(Fingerprint(GameplayOf(level)));
    stars = std::clamp(stars, 0, 3);
    // The stored value is clamped for the comparison too: a stray 9 counts as 3 and is kept, while
    // -5 counts as 0 and gives way to a single star. Equal stars write nothing.
    if (stars > std::clamp(engine.GetStore().GetInt(key, 0), 0, 3))
        engine.GetStore().SetInt(key, stars);
}

}  // namespace sluice
