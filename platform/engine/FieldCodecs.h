#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fields.h"
#include "platform/engine/JsonFwd.h"

// The JSON side of content: how every declared field type is read, written and copied. Only
// the loader, the writer and the few codecs of their own (enums written by name) include it.

namespace sluice {

// A value as an error line may quote it: never all of a long one.
std::string Describe(const Json& j);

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

// What an expander builds (see ContentExpander in engine/ComponentRegistry.h).
struct ExpandedContent {
    Json content;
    std::vector<std::string> places;
};
// The expander for a parsed file, or null when it is plain content.
const ContentExpander* FindExpander(const ComponentRegistry& registry, const Json& doc);

// The codec of an enum written by name (ValueType::Kind::Named).
struct NamedCodec {
    bool (*read)(const Json& j, void* value, std::string& err);
    void (*write)(const void* value, Json& j);
};

// A declared field of an object (a component, or a plain struct inside one): read and checked
// against its declared limits, written, copied with the references inside a copied tree.
bool ReadField(const FieldDecl& f, Component& c, const Json& j, LoadContext& ctx, std::string& err);
void WriteField(const FieldDecl& f, const Component& c, Json& j, SaveContext& ctx);
void CopyField(const FieldDecl& f, const Component& src, Component& dst, const Remap& r);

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

}  // namespace sluice
