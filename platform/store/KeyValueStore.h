#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sluice {

// Persistent int values under string keys. Reads come from memory; writes reach disk at the next
// Commit(), which the engine calls once per frame, so a kill never loses more than the last frame.
class KeyValueStore {
  public:
    // Opens (or creates) the store at path; never fails. One store at a time writes a file: while
    // another (in this process or another) holds it, the values are read and this session's stay
    // in memory. A damaged file is set aside with an error line once a fresh store holding every
    // row still readable from it is in its place, so a kill at any moment leaves one or the
    // other. A file that can be read but not written is read, and the session's values stay in
    // memory; one that can't be read is left as it is. A write-ahead log left beside the file by
    // another store is moved aside unreplayed. An empty path keeps values in memory.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    ~KeyValueStore();

    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;

    // Writes every value set since the last commit in one transaction.
    void Commit();

    const std::string& GetPath() const { return path; }
    // False when values only live in memory (no path, or the file could not be opened for writing).
    bool CanSave() const { return db != nullptr; }
    // For the player, when there is a file this session can't save to: why, in a sentence;
    // otherwise empty. The log line of Open says more.
    const std::string& NotSavingNotice() const { return notice; }

    // True while another store holds the file this one only reads.
    bool WaitsForFile() const { return waitingForFile; }
    // Once the store holding the file has let it go: takes the file, reads it anew (what this
    // session set is dropped, as its notice said, but for the keys given to KeepOnTakeOver) and
    // saves from then on. True when it took the file; NotSavingNotice() then says whether it
    // still can't save (a file damaged past repair, say).
    bool TakeOverIfFree();
    // A key whose value is this window's own rather than progress (the level it shows): kept
    // over the file's when the store takes the file over.
    void KeepOnTakeOver(const std::string& key);

  private:
    KeyValueStore() = default;
    void OpenForWriting();
    // Where the platform keeps a journal of commits its lasting copy may have missed.
    void WriteOverUnkeptRows();
    struct Database;
    std::string path;
    std::unique_ptr<Database> db;
    int lockFd = -1;  // held while this store is the file's one writer
    std::string notice;
    bool waitingForFile = false;
    std::vector<std::string> windowKeys;
    std::unordered_map<std::string, int> values;
    std::unordered_map<std::string, int> pending;
};

}  // namespace sluice
