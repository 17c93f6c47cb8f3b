#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodecFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// ---- Limits of content values ----
//
// Content is data from outside the program: every count and size that decides how much the game
// builds or how long a step takes has a bound, declared beside its field. A value outside its
// bound rejects the whole file at load, with one error line naming the file, the node, the field
// and the limit:
//
//     f.Field("count", &LiquidSpawner::count, Within{1, LiquidSpawner::MaxCount});
//     f.Field("points", &PolygonCollider2D::points, ListLength{3, 1000});
//     f.Field("points", &SandPolygon::points, ListLength{3, 1000}, Within{-1e4, 1e4});
//
// A Within bounds a number, each coordinate of a Vec2/Vec3, or each of those in a list (ends
// included); a ListLength bounds a list's length. A rule over several fields, or over the node the
// component sits on, is a check run once the whole file is built (so the node's parents in the
// file are there); it returns the fault, or "" when the component is sound:
//
//     f.Check("columns", [](const SandTerrain& t) {
//         return t.columns * t.rows > MaxBlocks ? "..." : std::string();
//     });
//
// Every number (a Vec2 or Vec3, or a list of them) must declare its Within; the build fails
// without one. Other fields keep the limits every content value keeps: lists at most
// ContentLimits::MaxListLength long.
struct Within {
    double min;
    double max;
};
struct ListLength {
    size_t min;
    size_t max;
};

struct ContentLimits {
    static constexpr size_t MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int MaxJsonDepth = 100;  // objects and arrays inside each other
    static constexpr int MaxNodeDepth = 32;   // a node's children's children ...
    static constexpr size_t MaxNodes = 10000;
    static constexpr size_t MaxListLength = 10000;
};

// A value as an error line may quote it: never all of a long one.
std::string Describe(const Json& j);
std::string FormatLimit(double v);

// While a content file is read: where we are (for error lines) and the references to resolve
// once every node of the file exists.
class LoadContext {
  public:
    std::string file;
    std::string node;
    std::string field;

    // Records a reference "@id"; assign returns false when the node has no fitting component.
    void AddReference(std::string id, std::string what, std::function<bool(Node*)> assign);
    // Called by the loader after the whole tree is built: false and an error when one fails.
    bool Resolve(const std::unordered_map<std::string, Node*>& ids, std::string& error);

  private:
    struct Pending {
        std::string id, what, where;
        std::function<bool(Node*)> assign;
    };
    std::vector<Pending> pending;
};

// While a tree is written back: the faults met (a reference to a node without an id).
class SaveContext {
  public:
    std::string node;
    std::string field;
    std::vector<std::string> faults;

    // "@id" of the node, or null (and a fault) when it has no id to be named by.
    Json Reference(const Node* n);
};

// Maps objects of a template to their copies while instantiating; others map to themselves.
class Remap {
  public:
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
    Node* Map(Node* n) const {
        auto it = nodes.find(n);
        return it == nodes.end() ? n : it->second;
    }
    Component* Map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

// The declared limits of one field.
struct FieldLimits {
    std::optional<Within> range;
    std::optional<ListLength> count;
};

// What the engine knows of a component type: its content name, how to make one, its fields.
struct ComponentType {
    struct FieldInfo {
        std::string name;
        std::function<bool(Component&, const Json&, LoadContext&, std::string&)> read;
        std::function<void(const Component&, Component&, const Remap&)> copy;
        std::function<void(const Component&, Json&, SaveContext&)> write;
        FieldLimits limits;  // as declared, for tools that look for values near them
    };
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::map<std::string, std::function<void(Component&, Node&, Node&)>> pairMethods;
    std::vector<std::type_index> bases;  // registered types this one derives from
    struct CheckInfo {
        std::string field;
        std::function<std::string(const Component&)> check;
    };
    std::vector<CheckInfo> checks;  // run by the loader once the whole file is built

    const FieldInfo* FindField(const std::string& fieldName) const;
};

bool CheckRange(double v, const Within& range, std::string& err);

template <class V>
concept Rangeable = std::is_arithmetic_v<V> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>;

template <class V>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

// Whether a Within can bound a field of type V: a number, a vector, or a list of those.
template <class V>
constexpr bool CanBound() {
    if constexpr (IsList<V>::value)
        return Rangeable<typename V::value_type>;
    else
        return Rangeable<V>;
}

// Whether a field of type V must declare its Within: every number but a switch.
template <class V>
constexpr bool NeedsRange() {
    if constexpr (IsList<V>::value)
        return NeedsRange<typename V::value_type>();
    else
        return CanBound<V>() && !std::is_same_v<V, bool>;
}

template <Rangeable V>
bool CheckRangeOf(const V& v, const Within& range, std::string& err) {
    if constexpr (std::is_same_v<V, Vec2>) {
        return CheckRange(v.x, range, err) && CheckRange(v.y, range, err);
    } else if constexpr (std::is_same_v<V, Vec3>) {
        return CheckRange(v.x, range, err) && CheckRange(v.y, range, err) &&
               CheckRange(v.z, range, err);
    } else {
        return CheckRange(static_cast<double>(v), range, err);
    }
}

template <class V>
bool CheckLimits(const V& v, const FieldLimits& limits, std::string& err) {
    if constexpr (IsList<V>::value) {
        if (limits.count && (v.size() < limits.count->min || v.size() > limits.count->max)) {
            err = std::to_string(v.size()) + " elements, outside the limit of " +
                  std::to_string(limits.count->min) + " to " + std::to_string(limits.count->max);
            return false;
        }
        if constexpr (CanBound<V>()) {
            for (size_t i = 0; limits.range && i < v.size(); ++i) {
                if (!CheckRangeOf(v[i], *limits.range, err)) {
                    err = "element " + std::to_string(i) + ": " + err;
                    return false;
                }
            }
        }
        return true;
    } else {
        if constexpr (CanBound<V>())
            if (limits.range) return CheckRangeOf(v, *limits.range, err);
        return true;
    }
}

// The ways a field may be declared, bounded or not; each ends in the declarer's
// Field(name, member, FieldLimits).
template <class Declarer, class Owner>
class LimitedFields {
  public:
    template <class V>
    Declarer& Field(const char* name, V Owner::*member) {
        static_assert(!NeedsRange<V>(), "a number from content needs its range: Within{min, max}");
        return Self().Field(name, member, FieldLimits{});
    }
    template <class V>
    Declarer& Field(const char* name, V Owner::*member, Within range) {
        static_assert(CanBound<V>(), "a Within bounds numbers, vectors and lists of them");
        return Self().Field(name, member, FieldLimits{range, std::nullopt});
    }
    template <class V>
    Declarer& Field(const char* name, V Owner::*member, ListLength count) {
        static_assert(IsList<V>::value, "a ListLength bounds lists only");
        static_assert(!NeedsRange<V>(), "numbers from content need their range: Within{min, max}");
        return Self().Field(name, member, FieldLimits{std::nullopt, count});
    }
    template <class V>
    Declarer& Field(const char* name, V Owner::*member, ListLength count, Within range) {
        static_assert(IsList<V>::value && CanBound<V>(), "a ListLength bounds lists only");
        return Self().Field(name, member, FieldLimits{range, count});
    }

  private:
    Declarer& Self() { return static_cast<Declarer&>(*this); }
};

// The declaration a component type writes once, next to its class:
//
//     void Manager::Declare(Fields<Manager>& f) {
//         f.Field("totalLevelCount", &Manager::totalLevelCount);
//         f.Method("ActivateLevelFailPanel", &Manager::ActivateLevelFailPanel);
//     }
template <class C>
class Fields : public LimitedFields<Fields<C>, C> {
  public:
    explicit Fields(ComponentType& type) : type(type) {}

    using LimitedFields<Fields<C>, C>::Field;
    template <class V>
    Fields& Field(const char* name, V C::*member, FieldLimits limits) {
        type.fields.push_back(
            {name,
             [member, limits](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
                 V& value = static_cast<C&>(c).*member;
                 return FieldCodec<V>::Read(j, value, ctx, err) && CheckLimits(value, limits, err);
             },
             [member](const Component& src, Component& dst, const Remap& r) {
                 FieldCodec<V>::Copy(static_cast<const C&>(src).*member,
                                     static_cast<C&>(dst).*member, r);
             },
             [member](const Component& c, Json& j, SaveContext& ctx) {
                 FieldCodec<V>::Write(static_cast<const C&>(c).*member, j, ctx);
             },
             limits});
        return *this;
    }
    // A rule the loader checks once the file is built; returns the fault or "".
    template <class F>
    Fields& Check(const char* field, F check) {
        type.checks.push_back({field, [check](const Component& c) {
                                   return std::string(check(static_cast<const C&>(c)));
                               }});
        return *this;
    }
    Fields& Method(const char* name, void (C::*method)()) {
        type.methods[name] = [method](Component& c) { (static_cast<C&>(c).*method)(); };
        return *this;
    }
    Fields& Method(const char* name, void (C::*method)(Node&, Node&)) {
        type.pairMethods[name] = [method](Component& c, Node& a, Node& b) {
            (static_cast<C&>(c).*method)(a, b);
        };
        return *this;
    }
    // Inherits the fields and methods a registered base type declared.
    template <class Base>
    Fields& Inherit() {
        Fields<Base> base(type);
        Base::Declare(base);
        type.bases.push_back(typeid(Base));
        return *this;
    }

  private:
    ComponentType& type;
};

// The same declaration for a plain value type used inside component fields.
template <class S>
class StructFields : public LimitedFields<StructFields<S>, S> {
  public:
    struct FieldInfo {
        std::string name;
        std::function<bool(S&, const Json&, LoadContext&, std::string&)> read;
        std::function<void(const S&, S&, const Remap&)> copy;
        std::function<void(const S&, Json&, SaveContext&)> write;
    };
    using LimitedFields<StructFields<S>, S>::Field;
    template <class V>
    StructFields& Field(const char* name, V S::*member, FieldLimits limits) {
        fields.push_back(
            {name,
             [member, limits](S& s, const Json& j, LoadContext& ctx, std::string& err) {
                 return FieldCodec<V>::Read(j, s.*member, ctx, err) &&
                        CheckLimits(s.*member, limits, err);
             },
             [member](const S& src, S& dst, const Remap& r) {
                 FieldCodec<V>::Copy(src.*member, dst.*member, r);
             },
             [member](const S& s, Json& j, SaveContext& ctx) {
                 FieldCodec<V>::Write(s.*member, j, ctx);
             }});
        return *this;
    }
    std::vector<FieldInfo> fields;
};

// A file of another shape that stands for content (a level written as gameplay only): it
// builds the content's {"nodes": [...]} from the parsed text, and for each child of the first
// root where in the text it came from ("line 3, column 5"), or returns the fault ("line 3,
// column 5: ...").
struct ExpandedContent {
    Json content;
    std::vector<std::string> places;
};
using ContentExpander =
    std::function<std::string(const std::string& text, const std::string& file, ExpandedContent&)>;

// Every component type the content files may name.
class ComponentRegistry {
  public:
    // Files whose top object has `key` (and no "nodes") are expanded first.
    void AddExpander(const std::string& key, ContentExpander expand) {
        expanders.emplace_back(key, std::move(expand));
    }
    const ContentExpander* FindExpander(const Json& doc) const;
    template <class C>
    void Register(const std::string& name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->type = typeid(C);
        t->create = [] { return std::make_unique<C>(); };
        if constexpr (requires(Fields<C> & f) { C::Declare(f); }) {
            Fields<C> f(*t);
            C::Declare(f);
        }
        byType[t->type] = t.get();
        byName[name] = std::move(t);
    }
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;

  private:
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
    std::vector<std::pair<std::string, ContentExpander>> expanders;
};

// ---- Codecs for the field types content files use ----

bool ReadBool(const Json& j, bool& out, std::string& err);
bool ReadInt(const Json& j, int& out, std::string& err);
bool ReadFloat(const Json& j, float& out, std::string& err);
bool ReadString(const Json& j, std::string& out, std::string& err);
bool ReadVec2(const Json& j, Vec2& out, std::string& err);
bool ReadVec3(const Json& j, Vec3& out, std::string& err);
bool ReadColor(const Json& j, Color& out, std::string& err);
bool ReadQuat(const Json& j, Quat& out, std::string& err);
// Written back so that reading gives the same value: a float by its shortest decimal, a colour
// as "#rrggbb" (or "#rrggbbaa") when its channels are whole bytes.
Json WriteFloat(float v);
Json WriteVec2(Vec2 v);
Json WriteVec3(Vec3 v);
Json WriteColor(const Color& c);
Json WriteQuat(const Quat& q);  // Euler degrees, each within (-180, 180]
Json WriteBindings(const std::vector<EventBinding>& bindings, bool pair, SaveContext& ctx);
// "@id" → id; false with an error for anything else but null.
bool ReadReferenceId(const Json& j, std::string& id, bool& isNull, std::string& err);
bool ReadBindings(const Json& j, std::vector<EventBinding>& out, LoadContext& ctx, bool pair,
                  std::string& err);

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool Read(const Json& j, bool& o, LoadContext&, std::string& e) {
        return ReadBool(j, o, e);
    }
    static void Write(const bool& o, Json& j, SaveContext&) { j = o; }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static bool Read(const Json& j, int& o, LoadContext&, std::string& e) {
        return ReadInt(j, o, e);
    }
    static void Write(const int& o, Json& j, SaveContext&) { j = o; }
};
template <>
struct FieldCodec<float> : PlainCodec<float> {
    static bool Read(const Json& j, float& o, LoadContext&, std::string& e) {
        return ReadFloat(j, o, e);
    }
    static void Write(const float& o, Json& j, SaveContext&) { j = WriteFloat(o); }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static bool Read(const Json& j, std::string& o, LoadContext&, std::string& e) {
        return ReadString(j, o, e);
    }
    static void Write(const std::string& o, Json& j, SaveContext&) { j = o; }
};
template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static bool Read(const Json& j, Vec2& o, LoadContext&, std::string& e) {
        return ReadVec2(j, o, e);
    }
    static void Write(const Vec2& o, Json& j, SaveContext&) { j = WriteVec2(o); }
};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static bool Read(const Json& j, Vec3& o, LoadContext&, std::string& e) {
        return ReadVec3(j, o, e);
    }
    static void Write(const Vec3& o, Json& j, SaveContext&) { j = WriteVec3(o); }
};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static bool Read(const Json& j, Color& o, LoadContext&, std::string& e) {
        return ReadColor(j, o, e);
    }
    static void Write(const Color& o, Json& j, SaveContext&) { j = WriteColor(o); }
};
template <>
struct FieldCodec<Quat> : PlainCodec<Quat> {
    static bool Read(const Json& j, Quat& o, LoadContext&, std::string& e) {
        return ReadQuat(j, o, e);
    }
    static void Write(const Quat& o, Json& j, SaveContext&) { j = WriteQuat(o); }
};

// Enums are read as their integer value. The enum's header names the values it has with
// `constexpr bool IsEnumerator(E)` (a friend for a nested one), so any other integer is refused
// like a number out of its range: a switch over it would fall through every case.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCodec<E> {
    static_assert(
        requires(E v) { IsEnumerator(v); },
        "an enum read from content names its values: constexpr bool IsEnumerator(E)");
    static bool Read(const Json& j, E& o, LoadContext&, std::string& e) {
        int v = 0;
        if (!ReadInt(j, v, e)) return false;
        if (!IsEnumerator(static_cast<E>(v))) {
            e = std::to_string(v) + " names none of the field's values";
            return false;
        }
        o = static_cast<E>(v);
        return true;
    }
    static void Write(const E& o, Json& j, SaveContext&) { j = static_cast<int>(o); }
};

// A reference to a node of the same file: "@id" or null.
template <>
struct FieldCodec<Node*> {
    static bool Read(const Json& j, Node*& o, LoadContext& ctx, std::string& e) {
        std::string id;
        bool isNull = false;
        if (!ReadReferenceId(j, id, isNull, e)) return false;
        o = nullptr;
        if (!isNull)
            ctx.AddReference(id, "a node", [&o](Node* n) {
                o = n;
                return true;
            });
        return true;
    }
    static void Copy(Node* const& src, Node*& dst, const Remap& r) { dst = r.Map(src); }
    static void Write(Node* const& o, Json& j, SaveContext& ctx) {
        j = o ? ctx.Reference(o) : Json(nullptr);
    }
};

// A reference to a component: "@id" names the node; its first component of the type is taken.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Json& j, T*& o, LoadContext& ctx, std::string& e) {
        std::string id;
        bool isNull = false;
        if (!ReadReferenceId(j, id, isNull, e)) return false;
        o = nullptr;
        if (!isNull)
            ctx.AddReference(id, "component of the field's type", [&o](Node* n) {
                o = n->GetComponent<T>();
                return o != nullptr;
            });
        return true;
    }
    static void Copy(T* const& src, T*& dst, const Remap& r) {
        dst = src ? static_cast<T*>(r.Map(static_cast<Component*>(src))) : nullptr;
    }
    static void Write(T* const& o, Json& j, SaveContext& ctx) {
        j = o && o->HasNode() ? ctx.Reference(&o->GetNode()) : Json(nullptr);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Json& j, std::vector<V>& o, LoadContext& ctx, std::string& e) {
        if (!j.is_array()) {
            e = "expected an array";
            return false;
        }
        if (j.size() > ContentLimits::MaxListLength) {
            e = std::to_string(j.size()) + " elements, more than the limit of " +
                std::to_string(ContentLimits::MaxListLength);
            return false;
        }
        o.clear();
        o.resize(j.size());  // sized once: references keep pointing at the elements
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<V>::Read(j[i], o[i], ctx, e)) {
                e = "element " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        return true;
    }
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, const Remap& r) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(src[i], dst[i], r);
    }
    static void Write(const std::vector<V>& o, Json& j, SaveContext& ctx) {
        j = Json::array();
        for (const V& v : o) {
            Json e;
            FieldCodec<V>::Write(v, e, ctx);
            j.push_back(std::move(e));
        }
    }
};

template <>
struct FieldCodec<Event> {
    static bool Read(const Json& j, Event& o, LoadContext& ctx, std::string& e) {
        return ReadBindings(j, o.bindings, ctx, false, e);
    }
    static void Copy(const Event& src, Event& dst, const Remap& r) {
        dst.bindings = src.bindings;
        for (auto& b : dst.bindings) b.target = r.Map(b.target);
    }
    static void Write(const Event& o, Json& j, SaveContext& ctx) {
        j = WriteBindings(o.bindings, false, ctx);
    }
};
template <>
struct FieldCodec<NodePairEvent> {
    static bool Read(const Json& j, NodePairEvent& o, LoadContext& ctx, std::string& e) {
        return ReadBindings(j, o.bindings, ctx, true, e);
    }
    static void Copy(const NodePairEvent& src, NodePairEvent& dst, const Remap& r) {
        dst.bindings = src.bindings;
        for (auto& b : dst.bindings) b.target = r.Map(b.target);
    }
    static void Write(const NodePairEvent& o, Json& j, SaveContext& ctx) {
        j = WriteBindings(o.bindings, true, ctx);
    }
};

// A plain value type with `static void Declare(StructFields<S>&)`, read from a JSON object.
template <class S>
requires requires(StructFields<S>& f) {
    S::Declare(f);
}
struct FieldCodec<S> {
    static const StructFields<S>& Decl() {
        static const StructFields<S> decl = [] {
            StructFields<S> f;
            S::Declare(f);
            return f;
        }();
        return decl;
    }
    static bool Read(const Json& j, S& o, LoadContext& ctx, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (auto& f : Decl().fields) {
                if (f.name != it.key()) continue;
                found = true;
                if (!f.read(o, it.value(), ctx, e)) {
                    e = ClipForLog(it.key()) + ": " + e;
                    return false;
                }
            }
            if (!found) {
                e = "unknown field '" + ClipForLog(it.key()) + "'";
                return false;
            }
        }
        return true;
    }
    static void Copy(const S& src, S& dst, const Remap& r) {
        for (auto& f : Decl().fields) f.copy(src, dst, r);
    }
    // The fields that differ from a plain S: what reading gives back.
    static void Write(const S& o, Json& j, SaveContext& ctx) {
        static const S plain{};
        j = Json::object();
        for (auto& f : Decl().fields) {
            Json mine, theirs;
            f.write(o, mine, ctx);
            f.write(plain, theirs, ctx);
            if (mine != theirs) j[f.name] = std::move(mine);
        }
    }
};

}  // namespace sluice
