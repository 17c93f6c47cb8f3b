#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace sluice {

// Persistent int values under string keys. Reads come from memory; writes reach disk at the next
// Commit(), which the engine calls once per frame, so a kill never loses more than the last frame.
class KeyValueStore {
  public:
    // Opens (or creates) the store at path. A corrupt or unreadable file is moved aside with an
    // error line and a fresh store is started; never fails. An empty path keeps values in memory.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    ~KeyValueStore();

    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;

    // Writes every value set since the last commit in one transaction.
    void Commit();

    const std::string& GetPath() const { return path; }

  private:
    KeyValueStore() = default;
    struct Database;
    std::string path;
    std::unique_ptr<Database> db;
    std::unordered_map<std::string, int> values;
    std::unordered_map<std::string, int> pending;
};

}  // namespace sluice
