#include "platform/engine/Fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/base/Log.h"
#include "platform/engine/Node.h"

namespace sluice {

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::array: {
            // A few plain numbers say more as they stand; anything else only by its size.
            constexpr size_t ShownNumbers = 4;
            bool plain = j.size() <= ShownNumbers;
            for (const Json& e : j) plain = plain && e.is_number();
            if (plain) return j.dump();
            return "an array of " + std::to_string(j.size()) +
                   (j.size() == 1 ? " value" : " values");
        }
        case Json::value_t::object:
            return "an object of " + std::to_string(j.size()) + (j.size() == 1 ? " key" : " keys");
        case Json::value_t::string:
            return "\"" + ClipForLog(j.get_ref<const std::string&>()) + "\"";
        default:
            return ClipForLog(j.dump());
    }
}

std::string FormatLimit(double v) {
    // Whole numbers (counts, sizes of grids) in full; others short.
    constexpr double WholeUpTo = 1e15;
    if (std::fabs(v) < WholeUpTo && v == std::floor(v))
        return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool CheckRange(double v, const Within& range, std::string& err) {
    if (v >= range.min && v <= range.max) return true;
    err = FormatLimit(v) + ", outside the limit of " + FormatLimit(range.min) + " to " +
          FormatLimit(range.max);
    return false;
}

void LoadContext::AddReference(std::string id, std::string what,
                               std::function<bool(Node*)> assign) {
    pending.push_back({std::move(id), std::move(what),
                       "node '" + ClipForLog(node) + "', field '" + ClipForLog(field) + "'",
                       std::move(assign)});
}

bool LoadContext::Resolve(const std::unordered_map<std::string, Node*>& ids, std::string& error) {
    for (auto& p : pending) {
        auto it = ids.find(p.id);
        if (it == ids.end()) {
            error = p.where + ": dangling reference '@" + p.id + "' (no node has that id)";
            return false;
        }
        if (!p.assign(it->second)) {
            error = p.where + ": '@" + ClipForLog(p.id) + "' has no " + ClipForLog(p.what);
            return false;
        }
    }
    pending.clear();
    return true;
}

const ComponentType::FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ContentExpander* ComponentRegistry::FindExpander(const Json& doc) const {
    if (!doc.is_object() || doc.contains("nodes")) return nullptr;
    for (const auto& [key, expand] : expanders)
        if (doc.contains(key)) return &expand;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

namespace {
void CallBinding(const EventBinding& b) {
    if (!b.target) return;
    const ComponentType* type = b.target->GetType();
    auto it = type ? type->methods.find(b.method) : decltype(type->methods.end()){};
    if (!type || it == type->methods.end()) {
        Log::Error("Event target has no method '" + b.method + "'");
        return;
    }
    it->second(*b.target);
}
}  // namespace

void Event::Invoke() const {
    // Copies: a handler may change the event it was called from.
    auto b = bindings;
    auto l = listeners;
    for (auto& binding : b) CallBinding(binding);
    for (auto& f : l) f();
}

void NodePairEvent::Invoke(Node& a, Node& bNode) const {
    auto b = bindings;
    auto l = listeners;
    for (auto& binding : b) {
        if (!binding.target) continue;
        const ComponentType* type = binding.target->GetType();
        if (!type) continue;
        auto it = type->pairMethods.find(binding.method);
        if (it == type->pairMethods.end()) {
            Log::Error("Event target has no method '" + binding.method + "'");
            continue;
        }
        it->second(*binding.target, a, bNode);
    }
    for (auto& f : l) f(a, bNode);
}

// ---- Codecs ----

bool ReadBool(const Json& j, bool& out, std::string& err) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) {
        out = j.get<long long>() == 1;
        return true;
    }
    err = "expected true or false, got " + Describe(j);
    return false;
}

bool ReadInt(const Json& j, int& out, std::string& err) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) {
            err = "integer out of range: " + Describe(j);
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Compared before the cast: converting a double beyond int's range is undefined.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::floor(d)) {
            out = static_cast<int>(d);
            return true;
        }
    }
    err = "expected an integer, got " + Describe(j);
    return false;
}

bool ReadFloat(const Json& j, float& out, std::string& err) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) ||
        std::fabs(j.get<double>()) > std::numeric_limits<float>::max()) {
        err = "expected a number, got " + Describe(j);
        return false;
    }
    out = j.get<float>();
    return true;
}

bool ReadString(const Json& j, std::string& out, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string, got " + Describe(j);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

namespace {
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const char* what,
                 std::string& err) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        err = std::string("expected ") + what + ", got " + Describe(j);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        std::string numberErr;
        if (!ReadFloat(j[i], out[i], numberErr)) {
            err = std::string("expected ") + what + ", got " + Describe(j);
            return false;
        }
    }
    return true;
}
}  // namespace

bool ReadVec2(const Json& j, Vec2& out, std::string& err) {
    float v[2] = {0, 0};
    if (!ReadNumbers(j, v, 2, 2, "[x, y]", err)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVec3(const Json& j, Vec3& out, std::string& err) {
    float v[3] = {0, 0, 0};
    if (!ReadNumbers(j, v, 2, 3, "[x, y, z]", err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](int i) {
                return std::stoi(s.substr(1 + i * 2, 2), nullptr, 16) / 255.0f;
            };
            out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
            return true;
        }
        err = "expected a colour \"#rrggbb\" or [r, g, b, a], got " + Describe(j);
        return false;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, v, 3, 4, "a colour \"#rrggbb\" or [r, g, b, a]", err)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadQuat(const Json& j, Quat& out, std::string& err) {
    Vec3 euler;
    if (!ReadVec3(j, euler, err)) return false;
    out = Quat::Euler(euler);
    return true;
}

bool ReadReferenceId(const Json& j, std::string& id, bool& isNull, std::string& err) {
    isNull = false;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() > 1 && s[0] == '@') {
            id = s.substr(1);
            return true;
        }
    }
    err = "expected a reference \"@id\" or null, got " + Describe(j);
    return false;
}

bool ReadBindings(const Json& j, std::vector<EventBinding>& out, LoadContext& ctx, bool pair,
                  std::string& err) {
    if (!j.is_array()) {
        err =
            "expected a list of {\"target\": \"@id\", \"component\": \"Type\", \"method\": "
            "\"Name\"}";
        return false;
    }
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        std::string id, type, method;
        bool isNull = false;
        if (!b.is_object() || !b.contains("target") || !b.contains("method") ||
            !ReadReferenceId(b["target"], id, isNull, err) || isNull ||
            !ReadString(b["method"], method, err)) {
            err = "binding " + std::to_string(i) +
                  ": expected {\"target\": \"@id\", \"method\": \"Name\"}";
            return false;
        }
        if (b.contains("component") && !ReadString(b["component"], type, err)) return false;
        out[i].method = method;
        EventBinding* slot = &out[i];
        ctx.AddReference(
            id, "component with a method '" + method + "'", [slot, type, method, pair](Node* n) {
                for (auto& c : n->Components()) {
                    const ComponentType* t = c->GetType();
                    if (!t || (!type.empty() && t->name != type)) continue;
                    bool has =
                        pair ? t->pairMethods.count(method) > 0 : t->methods.count(method) > 0;
                    if (has) {
                        slot->target = c.get();
                        return true;
                    }
                }
                return false;
            });
    }
    return true;
}

Json SaveContext::Reference(const Node* n) {
    if (!n->id.empty()) return "@" + n->id;
    faults.push_back("node '" + ClipForLog(node) + "', field '" + ClipForLog(field) +
                     "': refers to '" + ClipForLog(n->name) + "', which has no id");
    return nullptr;
}

Json WriteFloat(float v) {
    // The shortest decimal that reads back as this float: 0.1f is 0.1, not 0.100000001.
    char text[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
#else
    // The browser build's libc++ (13) has no floating-point to_chars: the fewest digits that
    // read back as the same float give the same text.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    double d = std::strtod(text, nullptr);
#endif
    if (d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    return d;
}

Json WriteVec2(Vec2 v) {
    return Json::array({WriteFloat(v.x), WriteFloat(v.y)});
}

Json WriteVec3(Vec3 v) {
    return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
}

Json WriteColor(const Color& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    bool bytes = true;
    char hex[10] = "#";
    for (int i = 0; i < 4; ++i) {
        float scaled = channels[i] * 255.0f;
        int byte = static_cast<int>(std::lround(scaled));
        bytes = bytes && byte >= 0 && byte <= 255 && byte / 255.0f == channels[i];
        if (bytes) std::snprintf(hex + 1 + 2 * i, 3, "%02x", byte);
    }
    if (bytes) return std::string(hex, c.a == 1.0f ? 7 : 9);
    return Json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
}

Json WriteQuat(const Quat& q) {
    Vec3 e = q.EulerAngles();
    auto turn = [](float deg) {
        // Whole ten-thousandths of a degree: what a person typed, not the rounding of a quaternion.
        double d = std::round(static_cast<double>(deg) * 1e4) / 1e4;
        if (d > 180) d -= 360;
        return WriteFloat(static_cast<float>(d));
    };
    return Json::array({turn(e.x), turn(e.y), turn(e.z)});
}

Json WriteBindings(const std::vector<EventBinding>& bindings, bool pair, SaveContext& ctx) {
    Json out = Json::array();
    for (const EventBinding& b : bindings) {
        if (!b.target || !b.target->HasNode()) continue;
        Json j = {{"target", ctx.Reference(&b.target->GetNode())}, {"method", b.method}};
        // The type is named only where the method alone would find another component first.
        for (const auto& c : b.target->GetNode().Components()) {
            const ComponentType* t = c->GetType();
            bool has = t && (pair ? t->pairMethods.count(b.method) : t->methods.count(b.method));
            if (!has) continue;
            if (c.get() != b.target) j["component"] = b.target->GetType()->name;
            break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace sluice
