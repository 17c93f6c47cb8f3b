/*
 * Reads a JSON table of texts into entries of one or more plural forms and turns an identifier
 * with its numbers into a finished text. LoadFile hands the file's content to LoadText, which
 * checks each entry against the plural categories of the table's own language. Format then picks a
 * form by the number "n" and passes it to Fill.
 */
#include "platform/i18n/StringTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/PluralRules.h"

namespace sluice {

bool StringTable::LoadFile(const std::string& path, std::string& error) {
    // Cleared here as well as in LoadText, because an unreadable file returns before LoadText
    // runs.
    language.clear();
    entries.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": can't be read";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return LoadText(s.str(), path, error);
}

bool StringTable::LoadText(const std::string& text, const std::string& where, std::string& error) {
    language.clear();
    entries.clear();
    if (text.size() > ContentLimits::MaxFileBytes) {
        error = where + ": larger than " + std::to_string(ContentLimits::MaxFileBytes) + " bytes";
        return false;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("language") ||
        !j["language"].is_string() || !j.contains("texts") || !j["texts"].is_object()) {
        error = where + ": not a table of texts (an object with \"language\" and \"texts\")";
        return false;
    }
    std::string code = j["language"].get<std::string>();
    std::vector<std::string> categories = PluralRules::Categories(code);
    // Entries gather in a local map and move into the table only after the last one passes, so a
    // fault halfway leaves the table empty.
    std::map<std::string, Entry> read;
    for (auto& [id, value] : j["texts"].items()) {
        Entry e;
        if (value.is_string()) {
            e.forms["other"] = value.get<std::string>();
        } else if (value.is_object()) {
            for (const std::string& c : categories) {
                if (!value.contains(c) || !value[c].is_string()) {
                    error = where + ": " + id + " lacks its plural form \"" + c + "\"";
                    return false;
                }
                e.forms[c] = value[c].get<std::string>();
            }
            // Each required form was found above, so a differing size can only mean extra ones: a
            // Russian entry with "one", "few", "many" and "other" has 4 against 3.
            if (value.size() != categories.size()) {
                error = where + ": " + id + " has plural forms " + code + " doesn't use";
                return false;
            }
        } else {
            error = where + ": " + id + " is " + Describe(value) + ", not a text";
            return false;
        }
        read.emplace(id, std::move(e));
    }
    language = code;
    entries = std::move(read);
    return true;
}

const StringTable::Entry* StringTable::Find(const std::string& id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
}

bool StringTable::Format(const std::string& id, const TextArgs& args, std::string& out) const {
    const Entry* e = Find(id);
    if (!e) return false;
    auto form = e->forms.find("other");
    if (e->forms.size() > 1) {
        for (const auto& [name, value] : args)
            if (name == "n") {
                auto f = e->forms.find(PluralRules::Category(language, value));
                if (f != e->forms.end()) form = f;
            }
    }
    // A Russian plural entry has no "other", so without an "n" the first form in key order, "few",
    // stands in.
    if (form == e->forms.end()) form = e->forms.begin();
    out = Fill(form->second, args);
    return true;
}

std::string StringTable::Fill(const std::string& form, const TextArgs& args) {
    if (args.empty()) return form;
    std::string out;
    for (size_t i = 0; i < form.size();) {
        // With n = 7, "{n} of {m}" becomes "7 of {m}". An unmatched brace is copied as one
        // character and the scan resumes right after it, so "{{n}" gives "{7".
        size_t close = form[i] == '{' ? form.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            std::string name = form.substr(i + 1, close - i - 1);
            bool filled = false;
            for (const auto& [n, value] : args)
                if (n == name) {
                    out += std::to_string(value);
                    filled = true;
                    break;
                }
            if (filled) {
                i = close + 1;
                continue;
            }
        }
        out += form[i++];
    }
    return out;
}

std::vector<std::string> StringTable::Placeholders(const std::string& form) {
    std::vector<std::string> names;
    // The search resumes one character past the opening brace, as Fill does, so "{{n}" yields both
    // "{n" and "n". Repeated names are kept.
    for (size_t i = form.find('{'); i != std::string::npos; i = form.find('{', i + 1)) {
        size_t close = form.find('}', i);
        if (close == std::string::npos) break;
        names.push_back(form.substr(i + 1, close - i - 1));
    }
    return names;
}

}  // namespace sluice
