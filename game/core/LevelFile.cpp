/*
 * Reads, checks and writes the JSON text of a level, and hands checked levels on to be built. Read
 * parses the text and runs it through Checker, whose rule functions nest the way the JSON does and
 * stop at the first fault. Checker keeps the path of keys and indices it is inside; PlaceOf turns
 * that path into a line and column by walking the raw text again with Scan, because the parsed
 * tree is not asked for positions. Text goes the other way, from tree to file layout. Register
 * joins the halves: LevelBuilder::Build runs only when Read returned an empty string.
 */
#include "game/core/LevelFile.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "game/core/LevelBuilder.h"
#include "platform/base/Log.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Fields.h"

namespace sluice {

namespace {

using LevelJson = nlohmann::ordered_json;

// Where in a level's world anything may be: the level is 10 units wide and a few screens high.
constexpr double kCoordinate = LevelFile::MaxCoordinate;
// These are aliases, not second copies: a limit is changed in LevelFile, and the checks below
// follow.
constexpr size_t kMaxSand = LevelFile::MaxSand;
constexpr size_t kMaxItems = LevelFile::MaxItems;
constexpr size_t kMaxPoints = LevelFile::MaxPoints;
constexpr size_t kMaxStrokes = LevelFile::MaxStrokes;
constexpr double kMaxPressTime = LevelFile::MaxPressTime;

// ---- Finding a value's place in the text ----

struct Scan {
    const std::string& text;
    // Byte offset of the next character to look at. After a successful Find it rests on the first
    // character of the value; after a failed one it may be anywhere, so a new search has to start
    // again from 0.
    size_t i = 0;

    void Space() {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    }
    // Expects i on the opening quote and leaves it just past the closing one. The result is the
    // raw spelling between the quotes, with escapes left undecoded.
    std::string String() {
        std::string out;
        ++i;  // the opening quote
        while (i < text.size() && text[i] != '"') {
            // A backslash is copied together with the character after it, so an escaped quote does
            // not end the string. The second bounds check covers text that stops right after the
            // backslash.
            if (text[i] == '\\') out += text[i++];
            if (i < text.size()) out += text[i++];
        }
        ++i;
        return out;
    }
    // Steps over one whole value of any kind, leaving i just behind it, so that Find can go on to
    // the comma that follows.
    void Skip() {
        Space();
        if (i >= text.size()) return;
        char c = text[i];
        if (c == '"') {
            String();
        } else if (c == '{' || c == '[') {
            // Braces and brackets share one counter, which is enough when they are properly
            // paired. For [{"a": 1}, 2] it runs 1, 2, 1, 0 and stops behind the last bracket.
            // Strings are stepped over whole, since a bracket inside one must not count.
            int depth = 0;
            while (i < text.size()) {
                if (text[i] == '"') {
                    String();
                    continue;
                }
                if (text[i] == '{' || text[i] == '[') ++depth;
                if (text[i] == '}' || text[i] == ']') --depth;
                ++i;
                if (depth == 0) return;
            }
        } else {
            // A number, true, false or null has no end mark of its own; it ends at a comma, a
            // closing bracket or white space.
            while (i < text.size() && !std::strchr(",]}", text[i]) &&
                   !std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
        }
    }
    // Moves to the value at path[depth..]; false when it isn't there.
    bool Find(const std::vector<std::string>& path, size_t depth) {
        Space();
        // The path is used up, so i already stands on the wanted value. Space ran first to make
        // sure it is the value and not the blank before it.
        if (depth == path.size()) return true;
        if (i >= text.size()) return false;
        if (text[i] == '{') {
            ++i;
            while (true) {
                Space();
                if (i >= text.size() || text[i] != '"') return false;
                std::string key = String();
                Space();
                ++i;  // the colon
                // Each level of nesting consumes one path entry. The search goes on inside this
                // value and does not come back to later keys if it fails there.
                if (key == path[depth]) return Find(path, depth + 1);
                Skip();
                Space();
                if (i >= text.size() || text[i] != ',') return false;
                ++i;
            }
        }
        if (text[i] == '[') {
            ++i;
            // Indices travel in the path as decimal text, like keys. With "2" on [10, 20, 30] the
            // loop skips two values and their commas, then stops on 30.
            size_t want = std::strtoul(path[depth].c_str(), nullptr, 10);
            for (size_t k = 0;; ++k) {
                Space();
                if (k == want) return Find(path, depth + 1);
                Skip();
                Space();
                if (i >= text.size() || text[i] != ',') return false;
                ++i;
            }
        }
        return false;
    }
};

// ---- Checking a level ----

struct Checker {
    const std::string& text;
    // Keys and indices from the root down to the value being checked. It is correct only while
    // every step down goes through At, or pushes just before failing.
    std::vector<std::string> path;
    std::string fault;

    // Records the fault at the current path and returns false, so a check can fail in a single
    // return statement. A fault at the root has an empty path, and the quoted part is then left
    // out.
    bool Fail(const std::string& why) {
        std::string where;
        for (const auto& p : path) where += (where.empty() ? "" : "/") + p;
        fault = LevelFile::PlaceOf(text, path) + ": " + (where.empty() ? "" : "'" + where + "': ") +
                why;
        return false;
    }
    // Runs a check one step further down the path. The step is popped only on success: after a
    // failure the path stays as it was at the fault, which is fine because the callers pass the
    // false straight up and check nothing more.
    template <class F>
    bool At(const std::string& key, F check) {
        path.push_back(key);
        bool ok = check();
        if (ok) path.pop_back();
        return ok;
    }

    bool Number(const LevelJson& j, double lo, double hi) {
        // The round trip through text turns the ordered value into the Json type that is handed to
        // Describe.
        if (!j.is_number())
            return Fail("expected a number, got " + Describe(Json::parse(j.dump())));
        double v = j.get<double>();
        std::string err;
        if (!std::isfinite(v) || !CheckRange(v, {lo, hi}, err)) return Fail(err);
        return true;
    }
    bool Whole(const LevelJson& j, double lo, double hi) {
        // Goes by how the number is written, not by its value: 3 is taken, 3.0 is refused because
        // the parser stores it as a floating-point number. The range is left to Number.
        if (!j.is_number_integer())
            return Fail("expected a whole number, got " + ClipForLog(j.dump()));
        return Number(j, lo, hi);
    }
    bool String(const LevelJson& j) {
        return j.is_string() || Fail("expected a string, got " + ClipForLog(j.dump()));
    }
    bool Point(const LevelJson& j) {
        if (!j.is_array() || j.size() != 2)
            return Fail("expected [x, y], got " + ClipForLog(j.dump()));
        // Each coordinate is checked under its own index, so a bad y is reported at the y and not
        // at the start of the pair.
        for (size_t k = 0; k < 2; ++k)
            if (!At(std::to_string(k), [&] { return Number(j[k], -kCoordinate, kCoordinate); }))
                return false;
        return true;
    }
    bool List(const LevelJson& j, size_t lo, size_t hi,
              const std::function<bool(const LevelJson&)>& each) {
        if (!j.is_array()) return Fail("expected a list, got " + ClipForLog(j.dump()));
        // Both bounds are inclusive, and the count is settled before any entry is looked at. An
        // outline checked with Points(j, 3) may thus have 3 to 1000 points.
        if (j.size() < lo || j.size() > hi)
            return Fail(std::to_string(j.size()) + " entries, outside the limit of " +
                        std::to_string(lo) + " to " + std::to_string(hi));
        for (size_t k = 0; k < j.size(); ++k)
            if (!At(std::to_string(k), [&] { return each(j[k]); })) return false;
        return true;
    }
    bool Points(const LevelJson& j, size_t lo) {
        return List(j, lo, kMaxPoints, [&](const LevelJson& p) { return Point(p); });
    }
    using Rules = std::map<std::string, std::function<bool(const LevelJson&)>>;
    // A closed set of keys: one without a rule is a fault, so a misspelt optional key can't pass
    // unnoticed. Keys with a rule are optional unless they are also in `needed`.
    bool Object(const LevelJson& j, const Rules& rules, std::initializer_list<const char*> needed) {
        if (!j.is_object()) return Fail("expected an object, got " + ClipForLog(j.dump()));
        // Missing keys are looked for first and reported at the object itself, as there is no
        // value of their own to point to.
        for (const char* key : needed)
            if (!j.contains(key)) return Fail(std::string("needs \"") + key + "\"");
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto rule = rules.find(it.key());
            if (rule == rules.end()) {
                // Pushed by hand rather than through At, so that the place reported is that of the
                // unknown key's value.
                path.push_back(it.key());
                return Fail("unknown key '" + ClipForLog(it.key()) + "'");
            }
            if (!At(it.key(), [&] { return rule->second(it.value()); })) return false;
        }
        return true;
    }

    // A stroke's path may be a single point, and the list may be empty. The same shape serves the
    // solution and the strokes inside each entry of Tries.
    bool Strokes(const LevelJson& j) {
        return List(j, 0, kMaxStrokes, [&](const LevelJson& s) {
            return Object(s,
                          {{"at", [&](const LevelJson& v) { return Number(v, 0, kMaxPressTime); }},
                           {"path", [&](const LevelJson& v) { return Points(v, 1); }}},
                          {"at", "path"});
        });
    }
    bool Tries(const LevelJson& j) {
        return List(j, 0, kMaxStrokes, [&](const LevelJson& t) {
            return Object(t,
                          {{"what", [&](const LevelJson& v) { return String(v); }},
                           {"strokes", [&](const LevelJson& v) { return Strokes(v); }}},
                          {"what", "strokes"});
        });
    }
    bool Item(const LevelJson& j) {
        auto point = [&](const LevelJson& v) { return Point(v); };
        auto name = [&](const LevelJson& v) { return String(v); };
        auto seed = [&](const LevelJson& v) { return Whole(v, 0, 1e6); };
        auto size = [&](const LevelJson& v) {
            // Point has to come first: it proves there are two numbers before v[0] and v[1] are
            // read. Its range allows negatives, so [2, -1] gets past it and is refused by the last
            // check.
            return Point(v) && Number(v[0], 0, kCoordinate) && Number(v[1], 0, kCoordinate);
        };
        static const char* const kinds[] = {"rock", "pool", "star", "hollow", "cactus", "node"};
        const char* kind = nullptr;
        if (j.is_object())
            for (const char* k : kinds)
                if (j.contains(k)) {
                    // The kind is told by which key is present, so two of them in one item would
                    // be ambiguous. The check walks `kinds` in order, and the message names the
                    // earlier entry first.
                    if (kind) return Fail(std::string("both \"") + kind + "\" and \"" + k + "\"");
                    kind = k;
                }
        if (!kind)
            return Fail(
                "an item is one of {\"rock\": ...}, {\"pool\": ...}, {\"star\": ...}, "
                "{\"hollow\": ...}, {\"cactus\": ...}, {\"node\": ...}");
        // Copied into a string so that the comparisons below compare the text and not the
        // pointers. The kind's own key is absent from the needed lists because finding it is what
        // led here.
        std::string k = kind;
        if (k == "rock")
            return Object(j,
                          {{"rock", [&](const LevelJson& v) { return Points(v, 3); }},
                           {"name", name},
                           {"at", point},
                           {"seed", seed}},
                          {});
        if (k == "pool")
            return Object(
                j,
                {{"pool", point},
                 {"size", size},
                 {"count",
                  [&](const LevelJson& v) { return Whole(v, 0, LevelFile::MaxPoolCount); }},
                 {"radius",
                  [&](const LevelJson& v) { return Number(v, 0, LevelFile::MaxPoolRadius); }}},
                {"size", "count"});
        if (k == "star") return Object(j, {{"star", point}}, {});
        if (k == "hollow")
            return Object(j, {{"hollow", point}, {"size", size}, {"name", name}, {"seed", seed}},
                          {"size"});
        if (k == "cactus")
            return Object(
                j,
                {{"cactus",
                  [&](const LevelJson& v) { return Number(v, -kCoordinate, kCoordinate); }}},
                {});
        // A piece in the content format, checked as content once the level is built.
        return Object(j,
                      {{"node",
                        [&](const LevelJson& v) {
                            return v.is_object() || Fail("expected a content node object");
                        }}},
                      {});
    }
    bool Sand(const LevelJson& j) {
        // Any object is held to the rectangle form; everything else is treated as an outline, so a
        // stray number is reported as not being a list.
        if (j.is_object())
            return Object(j,
                          {{"rect",
                            [&](const LevelJson& v) {
                                if (!v.is_array() || v.size() != 4)
                                    return Fail("expected [x0, y0, x1, y1]");
                                for (size_t k = 0; k < 4; ++k)
                                    if (!At(std::to_string(k), [&] {
                                            return Number(v[k], -kCoordinate, kCoordinate);
                                        }))
                                        return false;
                                return true;
                            }}},
                          {"rect"});
        return Points(j, 3);
    }
    bool Level(const LevelJson& j) {
        // Each top-level key and its rule. Sand needs at least one entry while items may be an
        // empty list, though both keys must be there.
        return Object(
            j,
            {{"level", [&](const LevelJson& v) { return Whole(v, 1, LevelFile::MaxLevelNumber); }},
             {"name", [&](const LevelJson& v) { return String(v); }},
             {"idea", [&](const LevelJson& v) { return String(v); }},
             {"rating", [&](const LevelJson& v) { return Whole(v, 0, 3); }},
             {"required", [&](const LevelJson& v) { return Number(v, 0, LevelFile::MaxRequired); }},
             {"camera", [&](const LevelJson& v) { return Number(v, -kCoordinate, kCoordinate); }},
             {"hash", [&](const LevelJson& v) { return String(v); }},
             {"sand",
              [&](const LevelJson& v) {
                  return List(v, 1, kMaxSand, [&](const LevelJson& s) { return Sand(s); });
              }},
             {"items",
              [&](const LevelJson& v) {
                  return List(v, 0, kMaxItems, [&](const LevelJson& it) { return Item(it); });
              }},
             {"solution", [&](const LevelJson& v) { return Strokes(v); }},
             {"careless", [&](const LevelJson& v) { return Tries(v); }},
             {"also", [&](const LevelJson& v) { return Tries(v); }}},
            {"level", "sand", "items"});
    }
};

// Writes a value on one line with a blank after each comma and colon, as in {"at": 1, "path": [[0,
// 2]]}, which the library's own unindented dump leaves out. Keys go through dump as well, to be
// quoted and escaped.
void Compact(const LevelJson& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += first ? "" : ", ";
            first = false;
            out += LevelJson(it.key()).dump() + ": ";
            Compact(it.value(), out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (size_t k = 0; k < v.size(); ++k) {
            out += k ? ", " : "";
            Compact(v[k], out);
        }
        out += ']';
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string LevelFile::PlaceOf(const std::string& text, const std::vector<std::string>& path) {
    Scan scan{text};
    std::vector<std::string> at = path;
    // The deepest part of the path that is there.
    while (true) {
        // Ends at the latest with an empty path, which Find meets at the first character that
        // isn't blank. Every try starts from the beginning of the text.
        scan.i = 0;
        if (scan.Find(at, 0) || at.empty()) break;
        at.pop_back();
    }
    size_t line = 1, lineStart = 0;
    for (size_t k = 0; k < scan.i && k < text.size(); ++k)
        if (text[k] == '\n') {
            ++line;
            lineStart = k + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(scan.i - lineStart + 1);
}

std::string LevelFile::Read(const std::string& text, LevelJson& level) {
    // No callback and no exceptions: a syntax error comes back as a discarded value. `level` is
    // overwritten even when a fault is returned, so it is fit for use only after an empty result.
    level = LevelJson::parse(text, nullptr, false);
    if (level.is_discarded()) return "not a level: not valid JSON";  // the loader said where
    Checker check{text, {}, {}};
    if (!check.Level(level)) return check.fault;
    return "";
}

std::string LevelFile::Text(const LevelJson& level) {
    static const char* const lists[] = {"sand", "items", "solution", "careless", "also"};
    std::string out = "{\n";
    size_t n = 0;
    // The ordered JSON type keeps keys in insertion order, so they are written in the order they
    // were read. n counts along to tell the last key, which gets no comma.
    for (auto it = level.begin(); it != level.end(); ++it, ++n) {
        const std::string end = n + 1 < level.size() ? ",\n" : "\n";
        bool list = false;
        for (const char* l : lists) list = list || it.key() == l;
        out += ' ';
        out += LevelJson(it.key()).dump();
        out += ": ";
        // Only a listed key that really holds entries is spread out, one entry a line. An empty
        // list falls through to Compact and stays as [] on the line of its key.
        if (list && it.value().is_array() && !it.value().empty()) {
            out += "[\n";
            for (size_t k = 0; k < it.value().size(); ++k) {
                out += "  ";
                Compact(it.value()[k], out);
                out += k + 1 < it.value().size() ? ",\n" : "\n";
            }
            out += " ]";
            out += end;
        } else {
            Compact(it.value(), out);
            out += end;
        }
    }
    return out + "}\n";
}

void LevelFile::Register(ComponentRegistry& registry) {
    registry.AddExpander("level",
                         [](const std::string& text, const std::string&, ExpandedContent& out) {
                             // Lives only for this call, so the tree is parsed afresh each time. A
                             // fault from Read or from Build is returned unchanged.
                             LevelJson level;
                             std::string fault = Read(text, level);
                             return fault.empty() ? LevelBuilder::Build(level, text, out) : fault;
                         });
}

}  // namespace sluice
