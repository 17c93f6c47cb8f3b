/*
 * Turns JSON text into node trees with their components, and copies existing trees. LoadFile
 * passes a file's text to LoadText, which checks size and nesting, parses, lets an expander
 * replace the document, and has one Builder make the nodes. Builder gathers ids and a load context
 * on the way; references are resolved only when all roots stand, and the declared checks run after
 * that. A failing step of LoadText ends in Reject, which logs one line and returns no roots.
 * CloneTree works in separate passes that share a Remap from source objects to their copies.
 */
#include "platform/engine/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodecs.h"

namespace sluice {

namespace {

// BuildNode refuses a node with a key outside this list, so a misspelt key is an error and not a
// silently ignored value. A new node key must be added here as well as read there.
const char* const kNodeKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                 "rotation", "scale", "components", "children"};

// Where a node may be placed and how far it may be scaled, world units.
constexpr Within kPositionRange{-1e5, 1e5};
constexpr Within kRotationRange{-1e5, 1e5};  // Euler degrees
// Negative scales are refused: one-sided colliders and sand would face the wrong way.
constexpr Within kScaleRange{0, 1e4};

// Stops at the first axis that fails, so err speaks of that axis alone.
bool CheckRangeOf(Vec3 v, const Within& range, std::string& err) {
    return CheckRange(v.x, range, err) && CheckRange(v.y, range, err) &&
           CheckRange(v.z, range, err);
}

// How deeply objects and arrays nest, counted without building anything (strings skipped), and
// given up on past limit. The parser copes with any depth, but everything that walks the values
// afterwards recurses.
int NestingDepth(const std::string& text, int limit) {
    // Passing the limit returns at once with limit + 1, so the result is the true depth only up to
    // the limit. With a limit of 2, "[[[[" gives 3 and the fourth bracket is never read. Brackets
    // needn't match here; the parser refuses those that don't.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash takes the next character with it, so an escaped quote doesn't end the
            // string and brackets after it still count as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Where the parser gave up, as "line L, column C: what it met"; run only on text that failed.
class SyntaxFault : public nlohmann::json_sax<Json> {
  public:
    // Keeps a reference to the text, which must outlive this object; DescribeSyntaxFault uses both
    // within one call.
    explicit SyntaxFault(const std::string& text) : text(text) {}
    std::string fault;
    // The value callbacks only return true, which tells the parser to go on until it meets the
    // fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The character the parser stopped at; the library's own count puts a line's end on the
        // next line.
        size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
        size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        bool firstLine = lineStart == std::string::npos || (at == 0 && text[0] != '\n');
        size_t line = 1 + std::count(text.begin(), text.begin() + at, '\n');
        size_t column = firstLine ? at + 1 : at - lineStart;
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string what = ex.what();
        // The search for ": " begins at "parse error" so that the library's prefix and its own
        // position are both cut off. When no such mark is found the text becomes empty and only
        // line and column are reported.
        size_t colon = what.find(": ", what.find("parse error"));
        what = colon == std::string::npos ? "" : what.substr(colon + 2);
        // Its quote of what it last read is content: not all of it.
        if (size_t quote = what.find("; last read:"); quote != std::string::npos)
            what = what.substr(0, quote);
        fault = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                (what.empty() ? "" : ": " + ClipForLog(what));
        // False ends the parse, so the first fault is the one kept.
        return false;
    }

  private:
    const std::string& text;
};

// Parses a second time, now for the position alone. Strict mode (the true argument) makes leftover
// text after the top value a fault too, and comments aren't accepted.
std::string DescribeSyntaxFault(const std::string& text) {
    SyntaxFault sax(text);
    Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
    return sax.fault.empty() ? "not valid JSON" : "not valid JSON at " + sax.fault;
}

// One Builder serves a whole file: ids, the node count and the load context run on across its
// roots. After a failure error holds the message and the Builder isn't used again.
struct Builder {
    const ComponentRegistry& registry;
    LoadContext ctx;
    std::unordered_map<std::string, Node*> ids;
    std::string error;
    size_t nodeCount = 0;
    // SIZE_MAX lies beyond any list of places, so until a child is reached LoadText adds no text
    // position to a fault.
    size_t topChild = SIZE_MAX;  // the child of the first root being built or checked

    // The false result lets callers fail and return in one statement. The message names ctx.node,
    // so that must be set to the node at fault beforehand.
    bool Fail(const std::string& what) {
        error = "node '" + ClipForLog(ctx.node) + "': " + what;
        return false;
    }

    // Builds a node and, by recursion, everything below it; null means error is set, and the
    // partly built subtree is freed with its owner. The path is the fallback name: the first root
    // is "0", and the third child of a node named "Truck" is "Truck/2" unless it has a name.
    std::unique_ptr<Node> BuildNode(const Json& j, const std::string& path, int depth) {
        if (!j.is_object()) {
            ctx.node = path;
            Fail("expected a node object");
            return nullptr;
        }
        // Depth is tested first, so a node that is too deep isn't counted. Both limits are
        // inclusive: the node that brings nodeCount to exactly MaxNodes is still built.
        if (depth > ContentLimits::MaxNodeDepth || ++nodeCount > ContentLimits::MaxNodes) {
            ctx.node = path;
            Fail(depth > ContentLimits::MaxNodeDepth
                     ? "nested deeper than the limit of " +
                           std::to_string(ContentLimits::MaxNodeDepth) + " nodes"
                     : "more nodes than the limit of " + std::to_string(ContentLimits::MaxNodes));
            return nullptr;
        }
        std::string name = path;
        if (j.contains("name")) {
            if (!j["name"].is_string()) {
                ctx.node = path;
                Fail("field 'name': expected a string");
                return nullptr;
            }
            name = j["name"].get<std::string>();
        }
        ctx.node = name;
        // Unknown keys are refused before the node is made. From here on ctx.node is the final
        // name, so faults use it and not the path.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kNodeKeys) known = known || it.key() == k;
            if (!known) {
                Fail("unknown key '" + ClipForLog(it.key()) + "'");
                return nullptr;
            }
        }
        auto node = std::make_unique<Node>(name);
        std::string err;
        // An absent key counts as success and leaves the node's default. A reader's fault gets the
        // key's name put before it, and the || chain below then stops at the first failure.
        auto readNodeField = [&](const char* key, auto reader) {
            if (!j.contains(key)) return true;
            if (!reader(j[key], err)) return Fail(std::string("field '") + key + "': " + err);
            return true;
        };
        if (!readNodeField("tag", [&](const Json& v,
                                      std::string& e) { return ReadString(v, node->tag, e); }) ||
            !readNodeField(
                "id", [&](const Json& v, std::string& e) { return ReadString(v, node->id, e); }) ||
            !readNodeField("position",
                           [&](const Json& v, std::string& e) {
                               // The value goes straight into the node and is tested there; a node
                               // with a value out of range is dropped by the return, so it never
                               // leaves this method.
                               return ReadVec3(v, node->localPosition, e) &&
                                      CheckRangeOf(node->localPosition, kPositionRange, e);
                           }) ||
            !readNodeField("rotation",
                           [&](const Json& v, std::string& e) {
                               // The range applies to the degrees as written, so they are read
                               // once as plain numbers for the test and again by ReadQuat as the
                               // rotation.
                               Vec3 euler;
                               return ReadVec3(v, euler, e) &&
                                      CheckRangeOf(euler, kRotationRange, e) &&
                                      ReadQuat(v, node->localRotation, e);
                           }) ||
            !readNodeField("scale", [&](const Json& v, std::string& e) {
                return ReadVec3(v, node->localScale, e) &&
                       CheckRangeOf(node->localScale, kScaleRange, e);
            }))
            return nullptr;
        bool active = true;
        if (!readNodeField("active",
                           [&](const Json& v, std::string& e) { return ReadBool(v, active, e); }))
            return nullptr;
        // Ids must be unique in the whole file, across roots too, or a reference could mean two
        // nodes. Nodes without an id, or with an empty one, aren't entered and can't be referred
        // to.
        if (!node->id.empty()) {
            if (ids.count(node->id)) {
                Fail("duplicate id '" + node->id + "'");
                return nullptr;
            }
            // A raw pointer is enough: the node stays at the same address when its unique_ptr is
            // moved into the parent or the list of roots.
            ids[node->id] = node.get();
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) {
                Fail("field 'components': expected an array");
                return nullptr;
            }
            for (const Json& cj : list)
                if (!BuildComponent(*node, cj)) return nullptr;
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) {
                Fail("field 'children': expected an array");
                return nullptr;
            }
            for (size_t i = 0; i < list.size(); ++i) {
                // Only the direct children of a root set this, so a fault deeper down is placed at
                // the direct child it lies under.
                if (depth == 1) topChild = i;
                auto child = BuildNode(list[i], name + "/" + std::to_string(i), depth + 1);
                if (!child) return nullptr;
                node->AdoptChild(std::move(child));
            }
            // Building the children left ctx.node at one of them, so this node's name is put back.
            ctx.node = name;
        }
        // Switched off last, so nothing below is told twice.
        if (!active) node->SetActive(false);
        return node;
    }

    // Attaches a new component first and then fills it from the keys, so fields not mentioned keep
    // the values its constructor gave. On failure the node already owns the component and both go
    // together. "type" and "enabled" are handled here; any other key must be a declared field.
    bool BuildComponent(Node& node, const Json& cj) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            return Fail("a component needs a \"type\" string");
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = registry.Find(typeName);
        if (!type) return Fail("unknown component type '" + ClipForLog(typeName) + "'");
        auto component = type->create();
        Component* raw = node.Attach(std::move(component), type->type, type);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                bool on = true;
                std::string err;
                if (!ReadBool(it.value(), on, err))
                    return Fail(typeName + ", field 'enabled': " + err);
                raw->SetEnabled(on);
                continue;
            }
            // A field missing from the type's declaration is an error, as with node keys, so
            // content can't set something the component never gets.
            const ComponentType::FieldInfo* field = type->FindField(key);
            if (!field) return Fail(typeName + ": unknown field '" + ClipForLog(key) + "'");
            ctx.field = key;
            std::string err;
            // Takes ctx because a reference may name a node that isn't built yet; LoadText settles
            // those through ctx.Resolve.
            if (!ReadField(*field, *raw, it.value(), ctx, err))
                return Fail(typeName + ", field '" + key + "': " + err);
        }
        return true;
    }

    // The declared checks of every component, once the whole tree stands.
    bool CheckComponents(const Node& node, int depth = 1) {
        // A node's own components come before its children, and the first fault ends the walk. A
        // check reports a fault as text, and an empty string means the value passed.
        for (const auto& c : node.Components()) {
            const ComponentType* type = c->GetType();
            if (!type) continue;
            for (const auto& check : type->checks) {
                std::string fault = check.check(*c);
                if (fault.empty()) continue;
                // After building, ctx.node still names the last node handled, so it must be set
                // before Fail uses it.
                ctx.node = node.name;
                return Fail(type->name + ", field '" + check.field + "': " + fault);
            }
        }
        size_t i = 0;
        for (const auto& child : node.Children()) {
            // Counts the direct children again, as BuildNode did, so that a fault is placed at the
            // child being checked and not at the last one built.
            if (depth == 1) topChild = i++;
            if (!CheckComponents(*child, depth + 1)) return false;
        }
        return true;
    }
};

// The empty result is all a caller sees of a malformed file; roots already built are freed when
// LoadText returns.
std::vector<std::unique_ptr<Node>> Reject(const std::string& file, const std::string& why) {
    Log::Error("Malformed content file '" + file + "': " + why);
    return {};
}

}  // namespace

// The size is asked of the file system first, so an oversized file is refused without being read
// into memory. If the size can't be had, for example because the file is missing, the open below
// decides and reports.
std::vector<std::unique_ptr<Node>> ContentLoader::LoadFile(const std::string& filePath) const {
    std::error_code ec;
    if (auto size = std::filesystem::file_size(filePath, ec);
        !ec && size > ContentLimits::MaxFileBytes) {
        return Reject(filePath, std::to_string(size) + " bytes, more than the limit of " +
                                    std::to_string(ContentLimits::MaxFileBytes));
    }
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("Content file '" + filePath + "' couldn't be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), filePath);
}

std::vector<std::unique_ptr<Node>> ContentLoader::LoadText(const std::string& text,
                                                           const std::string& fileName) const {
    // Tested again because LoadText can be called directly with text that never went through
    // LoadFile.
    if (text.size() > ContentLimits::MaxFileBytes)
        return Reject(fileName, std::to_string(text.size()) + " bytes, more than the limit of " +
                                    std::to_string(ContentLimits::MaxFileBytes));
    if (NestingDepth(text, ContentLimits::MaxJsonDepth) > ContentLimits::MaxJsonDepth)
        return Reject(fileName, "objects and arrays nested deeper than the limit of " +
                                    std::to_string(ContentLimits::MaxJsonDepth));
    // The parser keeps the last of two equal keys, so the first would never be checked: a file
    // that says two things of one field is refused.
    std::vector<std::unordered_set<std::string>> keysOfObjects;
    std::string duplicate;
    Json doc = Json::parse(
        text,
        [&](int, Json::parse_event_t event, Json& parsed) {
            // One set of keys per open object, the innermost last. So {"a": 1, "b": {"a": 2}}
            // passes, while {"a": 1, "a": 2} fails on the second insert. The first repeat is the
            // one reported.
            if (event == Json::parse_event_t::object_start) keysOfObjects.emplace_back();
            if (event == Json::parse_event_t::object_end && !keysOfObjects.empty())
                keysOfObjects.pop_back();
            if (event == Json::parse_event_t::key && !keysOfObjects.empty() &&
                !keysOfObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
                duplicate = parsed.get<std::string>();
            // True keeps the value in the result; the callback only watches and drops nothing.
            return true;
        },
        false);
    // With exceptions turned off, a syntax error shows as a discarded value. It is tested before
    // the duplicate, as a broken text may have been read only in part.
    if (doc.is_discarded()) return Reject(fileName, DescribeSyntaxFault(text));
    if (!duplicate.empty())
        return Reject(fileName,
                      "the key \"" + ClipForLog(duplicate) + "\" appears twice in one object");
    ExpandedContent expanded;
    // The expander gets the raw text, not the parsed document, and returns an empty string on
    // success. What it builds replaces doc and must pass the same tests as ordinary content from
    // here on, including the node limits in Builder.
    if (const ContentExpander* expand = FindExpander(registry, doc)) {
        std::string fault = (*expand)(text, fileName, expanded);
        if (!fault.empty()) return Reject(fileName, fault);
        doc = std::move(expanded.content);
    }
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array())
        return Reject(fileName, "expected an object with a \"nodes\" array");
    Builder b{registry, {}, {}, {}};
    b.ctx.file = fileName;
    std::vector<std::unique_ptr<Node>> roots;
    // Refers into doc, so doc must not be changed or moved while the roots are built.
    const Json& nodes = doc["nodes"];
    // An expanded file's faults point at the piece of its text the node came from.
    auto place = [&](const std::string& why) {
        if (b.topChild < expanded.places.size() && !expanded.places[b.topChild].empty())
            return expanded.places[b.topChild] + ": " + why;
        return why;
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto root = b.BuildNode(nodes[i], std::to_string(i), 1);
        if (!root) return Reject(fileName, place(b.error));
        roots.push_back(std::move(root));
    }
    std::string err;
    // Runs after the last root because ids is complete only then; a reference may point forward,
    // even into a later root.
    if (!b.ctx.Resolve(b.ids, err)) return Reject(fileName, err);
    // After the references, so a rule may look at what a field points to.
    for (const auto& root : roots)
        if (!b.CheckComponents(*root)) return Reject(fileName, place(b.error));
    return roots;
}

namespace {
// First pass of CloneTree: nodes alone, each entered in the remap under its source's address. Ids
// are copied unchanged, so the copy carries the same ids as its original. The active flag is left
// to CopyActive.
std::unique_ptr<Node> CopyNodes(const Node& src, Remap& remap) {
    auto copy = std::make_unique<Node>(src.name);
    copy->tag = src.tag;
    copy->id = src.id;
    copy->localPosition = src.localPosition;
    copy->localRotation = src.localRotation;
    copy->localScale = src.localScale;
    remap.nodes[&src] = copy.get();
    for (auto& child : src.Children()) {
        copy->AdoptChild(CopyNodes(*child, remap));
    }
    return copy;
}

// Second pass: creates the components in source order but leaves their fields at defaults. It
// needs CopyNodes to have run over the same tree, since at() throws for a node that isn't in the
// remap.
void CopyComponents(const Node& src, Remap& remap, const ComponentRegistry& registry,
                    std::vector<std::pair<const Component*, Component*>>& made) {
    Node* dst = remap.nodes.at(&src);
    for (auto& c : src.Components()) {
        const ComponentType* type = c->GetType();
        const Component& component = *c;  // typeid of a plain reference: clang warns otherwise
        // A component may carry no type of its own; the registry is then asked by its dynamic
        // type. One that still isn't found is logged and left out, and the rest of the tree is
        // copied.
        if (!type) type = registry.Find(typeid(component));
        if (!type) {
            Log::Error("Component on '" + src.name + "' isn't registered and can't be copied");
            continue;
        }
        Component* raw = dst->Attach(type->create(), type->type, type);
        raw->SetEnabled(c->IsEnabled());
        remap.components[c.get()] = raw;
        // Pairs each source with its copy so that CloneTree can fill the fields when all
        // components exist.
        made.push_back({c.get(), raw});
    }
    for (auto& child : src.Children()) CopyComponents(*child, remap, registry, made);
}

// Children are switched off before their parent, the same order BuildNode keeps. Only the node's
// own flag is copied, not the state it inherits from above.
void CopyActive(const Node& src, const Remap& remap) {
    for (auto& child : src.Children()) CopyActive(*child, remap);
    if (!src.IsActiveSelf()) remap.nodes.at(&src)->SetActive(false);
}
}  // namespace

std::unique_ptr<Node> CloneTree(const Node& original, const ComponentRegistry& registry) {
    Remap remap;
    auto root = CopyNodes(original, remap);
    std::vector<std::pair<const Component*, Component*>> made;
    CopyComponents(original, remap, registry, made);
    // Fields wait until every component has been made: a field on the root may refer to a
    // component of a child, and its copy must be in the remap by then. The field list comes from
    // the copy's type because the source's own may be null.
    for (auto& [src, dst] : made)
        for (auto& field : dst->GetType()->fields) CopyField(field, *src, *dst, remap);
    CopyActive(original, remap);
    return root;
}

}  // namespace sluice
