#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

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

std::string FormatLimit(double v);
bool CheckRange(double v, const Within& range, std::string& err);

// The declared limits of one field.
struct FieldLimits {
    Within range{0, 0};
    ListLength count{0, 0};
    bool hasRange = false;
    bool hasCount = false;
};

struct FieldDecl;

// What the content reader and writer know of a field's type. Declarations only point at one;
// the reading, writing and copying is done once, in engine/FieldCodecs.cpp, for every type.
struct ValueType {
    enum class Kind : unsigned char {
        Bool,
        Int,
        Float,
        String,
        Vec2,
        Vec3,
        Color,
        Quat,
        NodeRef,       // Node*: "@id" or null
        ComponentRef,  // T*: "@id", the first T on that node
        Event,
        PairEvent,
        Enum,   // its integer value
        Named,  // an enum with its own codec (written by name)
        List,   // std::vector of element
        Struct  // a plain value type with its own Declare
    };
    Kind kind;
    // ComponentRef: the node's first component of the type, and the field's pointer as a
    // Component* (and back).
    Component* (*find)(Node&) = nullptr;
    Component* (*get)(const void* field) = nullptr;
    void (*set)(void* field, Component* c) = nullptr;
    // Enum and Named; Enum: whether an integer names one of the enum's values.
    int (*toInt)(const void* field) = nullptr;
    void (*fromInt)(void* field, int v) = nullptr;
    bool (*names)(int v) = nullptr;
    const NamedCodec* named = nullptr;
    // List.
    const ValueType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;  // cleared first
    void* (*at)(void* list, size_t i) = nullptr;
    // Struct: its declared fields, and a plain one (a field is written only where it differs).
    const std::vector<FieldDecl>* fields = nullptr;
    const void* plain = nullptr;
};

// A pointer to a data member or a method of some class, kept as bytes so that one declaration
// type serves every component type.
struct MemberSlot {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];

    template <class P>
    static MemberSlot Of(P p) {
        static_assert(sizeof(P) <= sizeof(bytes) && std::is_trivially_copyable_v<P>);
        MemberSlot s{};
        std::memcpy(s.bytes, &p, sizeof p);
        return s;
    }
    template <class P>
    P As() const {
        P p;
        std::memcpy(&p, bytes, sizeof p);
        return p;
    }
};

// One declared field: its content name, its type, where it lives in its object, its limits.
// The object is a Component (passed as Component*) or a plain struct.
struct FieldDecl {
    std::string name;
    const ValueType* type;
    MemberSlot member;
    void* (*locate)(void* object, const MemberSlot& member);
    FieldLimits limits;

    void* In(void* object) const { return locate(object, member); }
    const void* In(const void* object) const { return locate(const_cast<void*>(object), member); }
};

template <class V, class Enable>
struct ValueTypeOf;

#define SLUICE_PLAIN_VALUE_TYPE(V)     \
    template <>                        \
    struct ValueTypeOf<V> {            \
        static const ValueType& Get(); \
    }
SLUICE_PLAIN_VALUE_TYPE(bool);
SLUICE_PLAIN_VALUE_TYPE(int);
SLUICE_PLAIN_VALUE_TYPE(float);
SLUICE_PLAIN_VALUE_TYPE(std::string);
SLUICE_PLAIN_VALUE_TYPE(Vec2);
SLUICE_PLAIN_VALUE_TYPE(Vec3);
SLUICE_PLAIN_VALUE_TYPE(Color);
SLUICE_PLAIN_VALUE_TYPE(Quat);
SLUICE_PLAIN_VALUE_TYPE(Node*);
SLUICE_PLAIN_VALUE_TYPE(Event);
SLUICE_PLAIN_VALUE_TYPE(NodePairEvent);
#undef SLUICE_PLAIN_VALUE_TYPE

// An enum read and written by its own codec (see engine/FieldCodecs.h): the enum's header says
//     template <> struct ValueTypeOf<Ease> { static const ValueType& Get(); };
// and its .cpp returns NamedValueType<Ease>(its codec).
template <class E>
ValueType NamedValueType(const NamedCodec& codec) {
    static_assert(std::is_enum_v<E>);
    return {.kind = ValueType::Kind::Named,
            .toInt = [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); },
            .fromInt = [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); },
            .named = &codec};
}

// Other enums are read as their integer value. The enum's header names the values it has with
// `constexpr bool IsEnumerator(E)` (a friend for a nested one), so any other integer is refused
// like a number out of its range: a switch over it would fall through every case.
template <class E>
struct ValueTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(
        requires(E v) { IsEnumerator(v); },
        "an enum read from content names its values: constexpr bool IsEnumerator(E)");
    static const ValueType& Get() {
        static const ValueType t{
            .kind = ValueType::Kind::Enum,
            .toInt = [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); },
            .fromInt = [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); },
            .names = [](int v) { return IsEnumerator(static_cast<E>(v)); }};
        return t;
    }
};

// A reference to a component: "@id" names the node; its first component of the type is taken.
template <class T>
struct ValueTypeOf<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const ValueType& Get() {
        static const ValueType t{
            .kind = ValueType::Kind::ComponentRef,
            .find = [](Node& n) -> Component* { return n.GetComponent<T>(); },
            .get = [](const void* f) -> Component* { return *static_cast<T* const*>(f); },
            .set = [](void* f, Component* c) { *static_cast<T**>(f) = static_cast<T*>(c); }};
        return t;
    }
};

template <class E>
struct ValueTypeOf<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "a list of switches has no elements to point at");
    static const ValueType& Get() {
        static const ValueType t{
            .kind = ValueType::Kind::List,
            .element = &ValueTypeOf<E>::Get(),
            .size = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); },
            .resize =
                [](void* l, size_t n) {
                    auto& v = *static_cast<std::vector<E>*>(l);
                    v.clear();
                    v.resize(n);  // sized once: references keep pointing at the elements
                },
            .at = [](void* l, size_t i) -> void* {
                return &(*static_cast<std::vector<E>*>(l))[i];
            }};
        return t;
    }
};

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
        return Self().Field(name, member, FieldLimits{.range = range, .hasRange = true});
    }
    template <class V>
    Declarer& Field(const char* name, V Owner::*member, ListLength count) {
        static_assert(IsList<V>::value, "a ListLength bounds lists only");
        static_assert(!NeedsRange<V>(), "numbers from content need their range: Within{min, max}");
        return Self().Field(name, member, FieldLimits{.count = count, .hasCount = true});
    }
    template <class V>
    Declarer& Field(const char* name, V Owner::*member, ListLength count, Within range) {
        static_assert(IsList<V>::value && CanBound<V>(), "a ListLength bounds lists only");
        return Self().Field(name, member, FieldLimits{range, count, true, true});
    }

  private:
    Declarer& Self() { return static_cast<Declarer&>(*this); }
};

// What Fields<C> hands the registry (engine/ComponentRegistry.h keeps the type).
void AddField(ComponentType& type, FieldDecl field);
void AddMethod(ComponentType& type, const char* name, MemberSlot method,
               void (*call)(Component&, const MemberSlot&));
void AddPairMethod(ComponentType& type, const char* name, MemberSlot method,
                   void (*call)(Component&, Node&, Node&, const MemberSlot&));
void AddCheck(ComponentType& type, const char* field, std::string (*check)(const Component&));
void AddBase(ComponentType& type, const std::type_info& base);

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
        AddField(type, {name, &ValueTypeOf<V>::Get(), MemberSlot::Of(member),
                        [](void* object, const MemberSlot& m) -> void* {
                            auto& c = static_cast<C&>(*static_cast<Component*>(object));
                            return &(c.*m.As<V C::*>());
                        },
                        limits});
        return *this;
    }
    // A rule the loader checks once the file is built; returns the fault or "". The rule is a
    // lambda without captures.
    template <class F>
    Fields& Check(const char* field, F) {
        static_assert(std::is_empty_v<F> && std::is_default_constructible_v<F>,
                      "a check captures nothing");
        AddCheck(type, field,
                 [](const Component& c) { return std::string(F{}(static_cast<const C&>(c))); });
        return *this;
    }
    Fields& Method(const char* name, void (C::*method)()) {
        AddMethod(type, name, MemberSlot::Of(method), [](Component& c, const MemberSlot& m) {
            (static_cast<C&>(c).*m.As<void (C::*)()>())();
        });
        return *this;
    }
    Fields& Method(const char* name, void (C::*method)(Node&, Node&)) {
        AddPairMethod(type, name, MemberSlot::Of(method),
                      [](Component& c, Node& a, Node& b, const MemberSlot& m) {
                          (static_cast<C&>(c).*m.As<void (C::*)(Node&, Node&)>())(a, b);
                      });
        return *this;
    }
    // Inherits the fields and methods a registered base type declared.
    template <class Base>
    Fields& Inherit() {
        Fields<Base> base(type);
        Base::Declare(base);
        AddBase(type, typeid(Base));
        return *this;
    }

  private:
    ComponentType& type;
};

// The same declaration for a plain value type used inside component fields.
template <class S>
class StructFields : public LimitedFields<StructFields<S>, S> {
  public:
    using LimitedFields<StructFields<S>, S>::Field;
    template <class V>
    StructFields& Field(const char* name, V S::*member, FieldLimits limits) {
        fields.push_back({name, &ValueTypeOf<V>::Get(), MemberSlot::Of(member),
                          [](void* object, const MemberSlot& m) -> void* {
                              return &(static_cast<S*>(object)->*m.As<V S::*>());
                          },
                          limits});
        return *this;
    }
    std::vector<FieldDecl> fields;
};

// A plain value type with `static void Declare(StructFields<S>&)`, read from a JSON object.
template <class S>
requires requires(StructFields<S>& f) {
    S::Declare(f);
}
struct ValueTypeOf<S> {
    static const ValueType& Get() {
        static const StructFields<S> decl = [] {
            StructFields<S> f;
            S::Declare(f);
            return f;
        }();
        static const S plain{};
        static const ValueType t{
            .kind = ValueType::Kind::Struct, .fields = &decl.fields, .plain = &plain};
        return t;
    }
};

}  // namespace sluice
