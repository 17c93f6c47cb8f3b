#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sluice {

// Numbers a text's placeholders stand for: {"n", 7} fills "{n}". The plural form follows "n".
using TextArgs = std::vector<std::pair<std::string, long long>>;

// One language's player texts by identifier, read from a JSON file:
//   {"language": "ru", "texts": {"caption.level": "УРОВЕНЬ {n}",
//                                "map.all_done": {"one": "…", "few": "…", "many": "…"}}}
// A plural entry has one text per CLDR category of the language (PluralRules).
class StringTable {
  public:
    struct Entry {
        std::map<std::string, std::string> forms;  // "other" alone for a plain text
    };

    // False with a reason (file, identifier, fault) when the file is missing or malformed; a
    // table that failed to load is empty.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& json, const std::string& where, std::string& error);

    const std::string& LanguageCode() const { return language; }
    bool Has(const std::string& id) const { return entries.count(id) > 0; }
    const Entry* Find(const std::string& id) const;
    const std::map<std::string, Entry>& Entries() const { return entries; }

    // The text with its placeholders filled; false when the identifier is not in the table.
    bool Format(const std::string& id, const TextArgs& args, std::string& out) const;
    // Fills "{name}" placeholders of one form; an unknown name stays as written.
    static std::string Fill(const std::string& form, const TextArgs& args);
    // The placeholder names a form uses, in order of appearance.
    static std::vector<std::string> Placeholders(const std::string& form);

  private:
    std::string language;
    std::map<std::string, Entry> entries;
};

}  // namespace sluice
