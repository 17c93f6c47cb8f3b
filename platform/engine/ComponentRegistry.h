#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Fields.h"

namespace sluice {

// A method content can name: called through the declaring type.
struct DeclaredMethod {
    MemberSlot method;
    void (*call)(Component&, const MemberSlot&);
    void operator()(Component& c) const { call(c, method); }
};
struct DeclaredPairMethod {
    MemberSlot method;
    void (*call)(Component&, Node&, Node&, const MemberSlot&);
    void operator()(Component& c, Node& a, Node& b) const { call(c, a, b, method); }
};

// What the engine knows of a component type: its content name, how to make one, its fields.
struct ComponentType {
    using FieldInfo = FieldDecl;
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::map<std::string, DeclaredMethod> methods;
    std::map<std::string, DeclaredPairMethod> pairMethods;
    std::vector<std::type_index> bases;  // registered types this one derives from
    struct CheckInfo {
        std::string field;
        std::string (*check)(const Component&);
    };
    std::vector<CheckInfo> checks;  // run by the loader once the whole file is built

    const FieldInfo* FindField(const std::string& fieldName) const;
};

// A file of another shape that stands for content (a level written as gameplay only): it
// builds the content's {"nodes": [...]} from the parsed text, and for each child of the first
// root where in the text it came from ("line 3, column 5"), or returns the fault ("line 3,
// column 5: ..."). ExpandedContent is in engine/FieldCodecs.h.
struct ExpandedContent;
using ContentExpander =
    std::function<std::string(const std::string& text, const std::string& file, ExpandedContent&)>;

// Every component type the content files may name.
class ComponentRegistry {
  public:
    // Files whose top object has `key` (and no "nodes") are expanded first.
    void AddExpander(const std::string& key, ContentExpander expand) {
        expanders.emplace_back(key, std::move(expand));
    }
    const std::vector<std::pair<std::string, ContentExpander>>& Expanders() const {
        return expanders;
    }
    template <class C>
    void Register(const std::string& name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->type = typeid(C);
        t->create = []() -> std::unique_ptr<Component> { return std::make_unique<C>(); };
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

}  // namespace sluice
