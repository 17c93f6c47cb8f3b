/*
 * Turns component fields into JSON and back, and copies them between objects, guided by a
 * ValueType that describes each field. ReadValue, WriteValue and CopyValue switch on its kind and
 * recurse into lists and structs, so a new kind needs a case in all three. References can't be set
 * while reading: they wait in LoadContext until Resolve gets the finished id table, which means
 * the fields they point to must not move before then. The event part looks up bound methods by
 * name in the same type tables that the Add functions fill.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/base/Log.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Node.h"

namespace sluice {

// Up to four numbers are shown as they are, so [1,2] stays [1,2] and an empty array is []. Five
// numbers, or one string among them, give just the size, such as "an array of 5 values".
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

// 5.0 becomes "5" and 0.25 stays "0.25". The bound on whole numbers keeps the cast inside long
// long; infinity fails it and goes to %g, which shortens to six significant digits.
std::string FormatLimit(double v) {
    // Whole numbers (counts, sizes of grids) in full; others short.
    constexpr double WholeUpTo = 1e15;
    if (std::fabs(v) < WholeUpTo && v == std::floor(v))
        return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Both ends belong to the range. The test is written as "inside" rather than "outside" so that
// NaN, which fails both comparisons, is refused. The error for 12 in 0 to 10 reads "12, outside
// the limit of 0 to 10".
bool CheckRange(double v, const Within& range, std::string& err) {
    if (v >= range.min && v <= range.max) return true;
    err = FormatLimit(v) + ", outside the limit of " + FormatLimit(range.min) + " to " +
          FormatLimit(range.max);
    return false;
}

void LoadContext::AddReference(std::string id, std::string what,
                               std::function<bool(Node*)> assign) {
    // The place is put into words now, because node and field will name something else by the time
    // Resolve runs.
    pending.push_back({std::move(id), std::move(what),
                       "node '" + ClipForLog(node) + "', field '" + ClipForLog(field) + "'",
                       std::move(assign)});
}

// Stops at the first reference that fails. Those before it are already assigned and the list is
// kept, so after false the tree is only partly linked and shouldn't be used.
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

// The name table owns the types and the type_index table just points to them; callers get a
// pointer they don't own, or null for an unknown name.
const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const ContentExpander* FindExpander(const ComponentRegistry& registry, const Json& doc) {
    // A "nodes" key marks plain content and wins even if an expander's key is present too.
    if (!doc.is_object() || doc.contains("nodes")) return nullptr;
    // The first expander whose key occurs in the document is taken, so with two such keys the
    // order of Expanders() decides.
    for (const auto& [key, expand] : registry.Expanders())
        if (doc.contains(key)) return &expand;
    return nullptr;
}

void AddField(ComponentType& type, FieldDecl field) {
    type.fields.push_back(std::move(field));
}

// The slot holds the member and call knows how to invoke it on a Component, which lets methods of
// different classes share one table. Adding a name again replaces the earlier entry.
void AddMethod(ComponentType& type, const char* name, MemberSlot method,
               void (*call)(Component&, const MemberSlot&)) {
    type.methods[name] = {method, call};
}

// Kept apart from the plain methods: one name may stand in both tables, and the kind of event
// decides which one is searched.
void AddPairMethod(ComponentType& type, const char* name, MemberSlot method,
                   void (*call)(Component&, Node&, Node&, const MemberSlot&)) {
    type.pairMethods[name] = {method, call};
}

void AddCheck(ComponentType& type, const char* field, std::string (*check)(const Component&)) {
    type.checks.push_back({field, check});
}

void AddBase(ComponentType& type, const std::type_info& base) {
    type.bases.emplace_back(base);
}

// ---- Field types ----

namespace {
using Kind = ValueType::Kind;
}  // namespace

// Defines the shared descriptor of a type that needs nothing but its kind. Being a local static,
// it is built on first use, so registration code that runs during static initialisation can ask
// for it. Callbacks such as get, set or resize aren't filled in here, so the cases for these kinds
// must not call them.
#define SLUICE_PLAIN_VALUE_TYPE(V, K)              \
    const ValueType& ValueTypeOf<V>::Get() {       \
        static const ValueType t{.kind = Kind::K}; \
        return t;                                  \
    }
SLUICE_PLAIN_VALUE_TYPE(bool, Bool)
SLUICE_PLAIN_VALUE_TYPE(int, Int)
SLUICE_PLAIN_VALUE_TYPE(float, Float)
SLUICE_PLAIN_VALUE_TYPE(std::string, String)
SLUICE_PLAIN_VALUE_TYPE(Vec2, Vec2)
SLUICE_PLAIN_VALUE_TYPE(Vec3, Vec3)
SLUICE_PLAIN_VALUE_TYPE(Color, Color)
SLUICE_PLAIN_VALUE_TYPE(Quat, Quat)
SLUICE_PLAIN_VALUE_TYPE(Node*, NodeRef)
SLUICE_PLAIN_VALUE_TYPE(Event, Event)
SLUICE_PLAIN_VALUE_TYPE(NodePairEvent, PairEvent)
#undef SLUICE_PLAIN_VALUE_TYPE

namespace {

// Unchecked cast: v must point to an object of exactly type V. The callers rely on the
// descriptor's kind for that, so a wrong kind means undefined behaviour rather than an error.
template <class V>
V& As(void* v) {
    return *static_cast<V*>(v);
}
template <class V>
const V& As(const void* v) {
    return *static_cast<const V*>(v);
}

// Must name the same kinds that CheckRangeOf tests; a kind missing here has its list elements
// skipped without a word.
bool Rangeable(Kind k) {
    return k == Kind::Bool || k == Kind::Int || k == Kind::Float || k == Kind::Vec2 ||
           k == Kind::Vec3;
}

// Vectors pass when each axis is inside the same range, and a bool counts as 0 or 1. Kinds without
// a numeric reading pass unchecked.
bool CheckRangeOf(const ValueType& t, const void* v, const Within& range, std::string& err) {
    switch (t.kind) {
        case Kind::Vec2:
            return CheckRange(As<Vec2>(v).x, range, err) && CheckRange(As<Vec2>(v).y, range, err);
        case Kind::Vec3:
            return CheckRange(As<Vec3>(v).x, range, err) && CheckRange(As<Vec3>(v).y, range, err) &&
                   CheckRange(As<Vec3>(v).z, range, err);
        case Kind::Bool:
            return CheckRange(static_cast<double>(As<bool>(v)), range, err);
        case Kind::Int:
            return CheckRange(static_cast<double>(As<int>(v)), range, err);
        case Kind::Float:
            return CheckRange(static_cast<double>(As<float>(v)), range, err);
        default:
            return true;
    }
}

// On a list the count limit is about its length and the range about its elements: [1, 20] with a
// range of 0 to 10 fails as "element 1: 20, outside the limit of 0 to 10". On other kinds a count
// limit has no effect.
bool CheckLimits(const ValueType& t, const void* v, const FieldLimits& limits, std::string& err) {
    if (t.kind == Kind::List) {
        size_t n = t.size(v);
        if (limits.hasCount && (n < limits.count.min || n > limits.count.max)) {
            err = std::to_string(n) + " elements, outside the limit of " +
                  std::to_string(limits.count.min) + " to " + std::to_string(limits.count.max);
            return false;
        }
        if (limits.hasRange && Rangeable(t.element->kind)) {
            for (size_t i = 0; i < n; ++i) {
                // The cast is there because at() takes a non-const pointer; the element is just
                // read.
                if (!CheckRangeOf(*t.element, t.at(const_cast<void*>(v), i), limits.range, err)) {
                    err = "element " + std::to_string(i) + ": " + err;
                    return false;
                }
            }
        }
        return true;
    }
    if (limits.hasRange) return CheckRangeOf(t, v, limits.range, err);
    return true;
}

// Declared ahead because ReadStructField and ReadValue call each other.
bool ReadValue(const ValueType& t, const Json& j, void* v, LoadContext& ctx, std::string& e);
void WriteValue(const ValueType& t, const void* v, Json& j, SaveContext& ctx);
void CopyValue(const ValueType& t, const void* src, void* dst, const Remap& r);

// The value is stored first and checked afterwards, so on false the object may already hold the
// refused value and the caller must not go on using it.
bool ReadStructField(const FieldDecl& f, void* object, const Json& j, LoadContext& ctx,
                     std::string& err) {
    void* v = f.In(object);
    return ReadValue(*f.type, j, v, ctx, err) && CheckLimits(*f.type, v, f.limits, err);
}

bool ReadValue(const ValueType& t, const Json& j, void* v, LoadContext& ctx, std::string& e) {
    // There is no default label, so a compiler that checks switches can point at a kind without a
    // case.
    switch (t.kind) {
        case Kind::Bool:
            return ReadBool(j, As<bool>(v), e);
        case Kind::Int:
            return ReadInt(j, As<int>(v), e);
        case Kind::Float:
            return ReadFloat(j, As<float>(v), e);
        case Kind::String:
            return ReadString(j, As<std::string>(v), e);
        case Kind::Vec2:
            return ReadVec2(j, As<Vec2>(v), e);
        case Kind::Vec3:
            return ReadVec3(j, As<Vec3>(v), e);
        case Kind::Color:
            return ReadColor(j, As<Color>(v), e);
        case Kind::Quat:
            return ReadQuat(j, As<Quat>(v), e);
        case Kind::NodeRef: {
            std::string id;
            bool isNull = false;
            if (!ReadReferenceId(j, id, isNull, e)) return false;
            // The closure keeps the address of this pointer until Resolve, so the object that
            // holds it must stay where it is. Null is set at once so that a field read over an
            // older value doesn't keep the old target.
            Node*& o = As<Node*>(v);
            o = nullptr;
            if (!isNull)
                ctx.AddReference(id, "a node", [&o](Node* n) {
                    o = n;
                    return true;
                });
            return true;
        }
        case Kind::ComponentRef: {
            std::string id;
            bool isNull = false;
            if (!ReadReferenceId(j, id, isNull, e)) return false;
            // Content names a node, not a component: find picks the fitting component of that node
            // later. If there is none, the closure returns false and Resolve reports the field.
            t.set(v, nullptr);
            if (!isNull)
                ctx.AddReference(id, "component of the field's type", [&t, v](Node* n) {
                    Component* c = t.find(*n);
                    t.set(v, c);
                    return c != nullptr;
                });
            return true;
        }
        case Kind::Event:
            return ReadBindings(j, As<Event>(v).bindings, ctx, false, e);
        case Kind::PairEvent:
            return ReadBindings(j, As<NodePairEvent>(v).bindings, ctx, true, e);
        case Kind::Enum: {
            int i = 0;
            if (!ReadInt(j, i, e)) return false;
            // Checked before the conversion, so a number outside the enum's declared values
            // doesn't reach the field.
            if (!t.names(i)) {
                e = std::to_string(i) + " names none of the field's values";
                return false;
            }
            t.fromInt(v, i);
            return true;
        }
        case Kind::Named:
            return t.named->read(j, v, e);
        case Kind::List: {
            if (!j.is_array()) {
                e = "expected an array";
                return false;
            }
            // Checked before the resize, so an overlong list is refused without allocating its
            // elements.
            if (j.size() > ContentLimits::MaxListLength) {
                e = std::to_string(j.size()) + " elements, more than the limit of " +
                    std::to_string(ContentLimits::MaxListLength);
                return false;
            }
            // Sized once, before the first element is read: references inside the elements keep
            // their addresses, and growing the list step by step could move them.
            t.resize(v, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                if (!ReadValue(*t.element, j[i], t.at(v, i), ctx, e)) {
                    e = "element " + std::to_string(i) + ": " + e;
                    return false;
                }
            }
            return true;
        }
        case Kind::Struct: {
            if (!j.is_object()) {
                e = "expected an object";
                return false;
            }
            // Walks the keys of the file rather than the declared fields: a field that isn't
            // mentioned keeps the value it has, and a misspelt key is an error instead of being
            // ignored.
            for (auto it = j.begin(); it != j.end(); ++it) {
                bool found = false;
                for (const FieldDecl& f : *t.fields) {
                    if (f.name != it.key()) continue;
                    found = true;
                    if (!ReadStructField(f, v, it.value(), ctx, e)) {
                        // Each level puts its own place in front, so a fault deep inside reads
                        // like "element 2: speed: expected a number, got true".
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
    }
    return false;
}

void WriteValue(const ValueType& t, const void* v, Json& j, SaveContext& ctx) {
    switch (t.kind) {
        case Kind::Bool:
            j = As<bool>(v);
            return;
        case Kind::Int:
            j = As<int>(v);
            return;
        case Kind::Float:
            j = WriteFloat(As<float>(v));
            return;
        case Kind::String:
            j = As<std::string>(v);
            return;
        case Kind::Vec2:
            j = WriteVec2(As<Vec2>(v));
            return;
        case Kind::Vec3:
            j = WriteVec3(As<Vec3>(v));
            return;
        case Kind::Color:
            j = WriteColor(As<Color>(v));
            return;
        case Kind::Quat:
            j = WriteQuat(As<Quat>(v));
            return;
        case Kind::NodeRef: {
            Node* o = As<Node*>(v);
            j = o ? ctx.Reference(o) : Json(nullptr);
            return;
        }
        case Kind::ComponentRef: {
            Component* o = t.get(v);
            // Written as the id of the component's node, the form that reading expects. A
            // component that isn't on a node can't be named and becomes null.
            j = o && o->HasNode() ? ctx.Reference(&o->GetNode()) : Json(nullptr);
            return;
        }
        case Kind::Event:
            j = WriteBindings(As<Event>(v).bindings, false, ctx);
            return;
        case Kind::PairEvent:
            j = WriteBindings(As<NodePairEvent>(v).bindings, true, ctx);
            return;
        case Kind::Enum:
            j = t.toInt(v);
            return;
        case Kind::Named:
            t.named->write(v, j);
            return;
        case Kind::List: {
            // Set before the loop so that an empty list is written as [] and not as null, which
            // reading would refuse.
            j = Json::array();
            void* list = const_cast<void*>(v);
            for (size_t i = 0, n = t.size(v); i < n; ++i) {
                Json e;
                WriteValue(*t.element, t.at(list, i), e, ctx);
                j.push_back(std::move(e));
            }
            return;
        }
        case Kind::Struct: {
            // The fields that differ from a plain one: what reading gives back.
            j = Json::object();
            for (const FieldDecl& f : *t.fields) {
                // Both values are compared in written form, so the field types need no comparison
                // of their own. With a plain struct of speed 5 and count 0, one holding speed 5
                // and count 3 is written as {"count": 3}; reading leaves speed alone, which gives
                // 5 again if the target started out plain.
                Json mine, theirs;
                WriteValue(*f.type, f.In(v), mine, ctx);
                WriteValue(*f.type, f.In(t.plain), theirs, ctx);
                if (mine != theirs) j[f.name] = std::move(mine);
            }
            return;
        }
    }
}

void CopyValue(const ValueType& t, const void* src, void* dst, const Remap& r) {
    switch (t.kind) {
        case Kind::Bool:
            As<bool>(dst) = As<bool>(src);
            return;
        case Kind::Int:
            As<int>(dst) = As<int>(src);
            return;
        case Kind::Float:
            As<float>(dst) = As<float>(src);
            return;
        case Kind::String:
            As<std::string>(dst) = As<std::string>(src);
            return;
        case Kind::Vec2:
            As<Vec2>(dst) = As<Vec2>(src);
            return;
        case Kind::Vec3:
            As<Vec3>(dst) = As<Vec3>(src);
            return;
        case Kind::Color:
            As<Color>(dst) = As<Color>(src);
            return;
        case Kind::Quat:
            As<Quat>(dst) = As<Quat>(src);
            return;
        case Kind::NodeRef:
            // A pointer into the copied tree is turned to the copy, while one to a node outside it
            // stays the same. Null isn't in the map and so stays null.
            As<Node*>(dst) = r.Map(As<Node*>(src));
            return;
        case Kind::ComponentRef: {
            Component* c = t.get(src);
            t.set(dst, c ? r.Map(c) : nullptr);
            return;
        }
        case Kind::Event:
        case Kind::PairEvent: {
            auto& to =
                t.kind == Kind::Event ? As<Event>(dst).bindings : As<NodePairEvent>(dst).bindings;
            // Just the bindings are copied. Listeners added in code stay with the source, and
            // those of the destination are left as they were.
            to = t.kind == Kind::Event ? As<Event>(src).bindings : As<NodePairEvent>(src).bindings;
            for (auto& b : to) b.target = r.Map(b.target);
            return;
        }
        case Kind::Enum:
        // Named enums are copied through their integer too, so their descriptor needs toInt and
        // fromInt besides the codec.
        case Kind::Named:
            t.fromInt(dst, t.toInt(src));
            return;
        case Kind::List: {
            size_t n = t.size(src);
            // Resizing first gives the destination the same length, so leftover elements of a
            // longer list go away.
            t.resize(dst, n);
            for (size_t i = 0; i < n; ++i)
                CopyValue(*t.element, t.at(const_cast<void*>(src), i), t.at(dst, i), r);
            return;
        }
        case Kind::Struct:
            for (const FieldDecl& f : *t.fields) CopyValue(*f.type, f.In(src), f.In(dst), r);
            return;
    }
}

}  // namespace

bool ReadField(const FieldDecl& f, Component& c, const Json& j, LoadContext& ctx,
               std::string& err) {
    // The object is passed by its Component address here and in the two functions below; f.In must
    // find the member from that same address in all three.
    return ReadStructField(f, &c, j, ctx, err);
}

void WriteField(const FieldDecl& f, const Component& c, Json& j, SaveContext& ctx) {
    WriteValue(*f.type, f.In(static_cast<const void*>(&c)), j, ctx);
}

void CopyField(const FieldDecl& f, const Component& src, Component& dst, const Remap& r) {
    CopyValue(*f.type, f.In(static_cast<const void*>(&src)), f.In(static_cast<void*>(&dst)), r);
}

namespace {
// Looks the name up on each call through the target's runtime type. A binding without a target is
// skipped quietly, while a missing method is logged and doesn't stop the other bindings.
void CallBinding(const EventBinding& b) {
    if (!b.target) return;
    const ComponentType* type = b.target->GetType();
    // The empty iterator just gives both branches one type. The next line tests type first, so it
    // is not compared with anything.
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
    // Content bindings run before listeners added in code, both in the order they were added. A
    // listener added during the call is first heard on the next Invoke.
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
        // A target without type information is passed over without an error here, unlike in
        // CallBinding.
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
    // Integers 0 and 1 are accepted as well. 1.0 is not, because it is stored as a floating-point
    // number, and neither is 2.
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
    // A whole number written with a decimal point is accepted: 3.0 reads as 3, while 3.5 falls
    // through to the error.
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
    // The size is tested as a double, before narrowing: 1e39 is a valid double but lies beyond the
    // largest float. It gets the same error as a value that isn't a number, and out is left alone.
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
// Fills as many places as the array has numbers; out needs room for maxCount. Places beyond the
// array's length keep what the caller put there, which is how optional last components get their
// defaults.
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const char* what,
                 std::string& err) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        err = std::string("expected ") + what + ", got " + Describe(j);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // The message about the single number is dropped in favour of one that shows the whole
        // value and the expected form.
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
    // Two numbers are enough: [3, 4] reads as (3, 4, 0).
    if (!ReadNumbers(j, v, 2, 3, "[x, y, z]", err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        // The digits are checked before stoi sees them, because stoi throws on text that isn't a
        // number and would stop quietly at a bad second digit.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Pair i starts at character 1 + 2i. "#ff8000" gives 255, 128 and 0, so the colour is
            // (1, 0.502, 0), with alpha 1 because there is no fourth pair.
            auto byte = [&](int i) {
                return std::stoi(s.substr(1 + i * 2, 2), nullptr, 16) / 255.0f;
            };
            out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
            return true;
        }
        err = "expected a colour \"#rrggbb\" or [r, g, b, a], got " + Describe(j);
        return false;
    }
    // Alpha starts at 1, so three numbers make an opaque colour. The channels aren't held to 0 to
    // 1 here.
    float v[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, v, 3, 4, "a colour \"#rrggbb\" or [r, g, b, a]", err)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadQuat(const Json& j, Quat& out, std::string& err) {
    // Takes the forms of ReadVec3, so [0, 90] is a valid rotation with z at 0.
    Vec3 euler;
    if (!ReadVec3(j, euler, err)) return false;
    out = Quat::Euler(euler);
    return true;
}

// On success either isNull is set and id is untouched, or id holds the text after the sign:
// "@door" gives "door". A lone "@" is refused, since an empty id could not name a node.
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
    // Sized once and not grown afterwards: the closures below keep pointers to the slots until
    // Resolve runs.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        std::string id, type, method;
        bool isNull = false;
        // Unlike a plain reference field, a binding must have a target, so null is an error here.
        // The message of the inner reader is replaced by one that gives the binding's index and
        // the expected form.
        if (!b.is_object() || !b.contains("target") || !b.contains("method") ||
            !ReadReferenceId(b["target"], id, isNull, err) || isNull ||
            !ReadString(b["method"], method, err)) {
            err = "binding " + std::to_string(i) +
                  ": expected {\"target\": \"@id\", \"method\": \"Name\"}";
            return false;
        }
        // The component name is optional and narrows the search when a node has more than one
        // component with that method.
        if (b.contains("component") && !ReadString(b["component"], type, err)) return false;
        out[i].method = method;
        EventBinding* slot = &out[i];
        ctx.AddReference(
            id, "component with a method '" + method + "'", [slot, type, method, pair](Node* n) {
                // Takes the first component, in the node's order, that has the method and, if a
                // type was given, exactly that type name. WriteBindings relies on this same order
                // to decide when it must name the type.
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
    // Saving carries on with null in place of the reference, so one pass can collect several
    // faults. The caller has to look at faults before it trusts the result.
    faults.push_back("node '" + ClipForLog(node) + "', field '" + ClipForLog(field) +
                     "': refers to '" + ClipForLog(n->name) + "', which has no id");
    return nullptr;
}

Json WriteFloat(float v) {
    // The shortest decimal that reads back as this float: 0.1f is 0.1, not 0.100000001.
    char text[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // to_chars writes no terminating zero, so the end pointer marks where the text stops. The text
    // is then parsed as a double, since widening the float directly would bring back digits such
    // as 0.10000000149.
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
#else
    // The browser build's libc++ (13) has no floating-point to_chars: the fewest digits that
    // read back as the same float give the same text.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        // Tries one digit, then two and so on: 0.25f fails as 0.2 and succeeds as 0.25. Nine
        // digits are enough for a finite float, so the loop finds a match for those.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    double d = std::strtod(text, nullptr);
#endif
    // Whole values become JSON integers, so 2.0f is written as 2 and not 2.0; ReadFloat accepts
    // both. The bound keeps the cast within long long.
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
        // The hex form is used only if dividing the byte by 255, as ReadColor does, gives exactly
        // the same float. 0.5 scales to 127.5 and rounds to 128, but 128/255 is 0.502, so that
        // colour is written as an array.
        bytes = bytes && byte >= 0 && byte <= 255 && byte / 255.0f == channels[i];
        // Size 3 leaves room for two digits and the terminating zero, which the next channel
        // overwrites. The buffer of 10 holds the sign, eight digits and the last zero.
        if (bytes) std::snprintf(hex + 1 + 2 * i, 3, "%02x", byte);
    }
    // Alpha's two digits are cut off when it is 1, since reading "#rrggbb" puts 1 back.
    if (bytes) return std::string(hex, c.a == 1.0f ? 7 : 9);
    return Json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
}

Json WriteQuat(const Quat& q) {
    Vec3 e = q.EulerAngles();
    auto turn = [](float deg) {
        // Whole ten-thousandths of a degree: what a person typed, not the rounding of a quaternion.
        double d = std::round(static_cast<double>(deg) * 1e4) / 1e4;
        // Done after the rounding: 270 becomes -90, 180 stays, and 359.99997 has already become
        // 360 and so ends as 0.
        if (d > 180) d -= 360;
        return WriteFloat(static_cast<float>(d));
    };
    return Json::array({turn(e.x), turn(e.y), turn(e.z)});
}

Json WriteBindings(const std::vector<EventBinding>& bindings, bool pair, SaveContext& ctx) {
    Json out = Json::array();
    for (const EventBinding& b : bindings) {
        // Bindings that can't be named by a node are left out, so the written list may be shorter
        // than the one in memory.
        if (!b.target || !b.target->HasNode()) continue;
        Json j = {{"target", ctx.Reference(&b.target->GetNode())}, {"method", b.method}};
        // The type is named only where the method alone would find another component first.
        for (const auto& c : b.target->GetNode().Components()) {
            // Repeats the search that ReadBindings does without a type. If components A and B both
            // have "Play" and A comes first, a binding to B gets "component": "B", while one to A
            // needs no type.
            const ComponentType* t = c->GetType();
            bool has = t && (pair ? t->pairMethods.count(b.method) : t->methods.count(b.method));
            if (!has) continue;
            if (c.get() != b.target) j["component"] = b.target->GetType()->name;
            // Just the first component with the method matters, because that is where an unnamed
            // binding would land.
            break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace sluice
