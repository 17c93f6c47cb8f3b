/*
 * Turns node trees into JSON content and saves it, leaving out what equals the defaults unless
 * every field is asked for. Write sends each root through the recursive WriteNode, and all of them
 * share one SaveContext that collects faults. SaveFile saves nothing if there was a fault;
 * otherwise it writes a neighbouring file and renames it into place.
 */
#include "platform/engine/ContentWriter.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Node.h"

namespace sluice {

Json ContentWriter::WriteNode(const Node& node, SaveContext& ctx) const {
    Json j = Json::object();
    j["name"] = node.name;
    const bool all = everyField;
    if (all || !node.id.empty()) j["id"] = node.id;
    if (all || !node.tag.empty()) j["tag"] = node.tag;
    if (all || !node.IsActiveSelf()) j["active"] = node.IsActiveSelf();
    if (all || node.localPosition.x != 0 || node.localPosition.y != 0 || node.localPosition.z != 0)
        j["position"] = WriteVec3(node.localPosition);
    // Compared as JSON, after conversion to the written form, so the test is on the numbers that
    // would be saved. The library treats 0 and 0.0 as equal.
    Json turn = WriteQuat(node.localRotation);
    if (all || turn != Json::array({0, 0, 0})) j["rotation"] = std::move(turn);
    if (all || node.localScale.x != 1 || node.localScale.y != 1 || node.localScale.z != 1)
        j["scale"] = WriteVec3(node.localScale);
    // Set before the components so that ctx names this node while they are written; the children
    // overwrite it only afterwards.
    ctx.node = node.name;
    Json components = Json::array();
    for (const auto& c : node.Components()) {
        const Component& component = *c;
        const ComponentType* type = c->GetType() ? c->GetType() : registry.Find(typeid(component));
        if (!type) {
            // Writing goes on after this, so one pass can gather several faults; the result then
            // lacks the component.
            ctx.faults.push_back("node '" + ClipForLog(node.name) +
                                 "': a component of a type content can't name");
            continue;
        }
        Json cj = {{"type", type->name}};
        if (all || !c->IsEnabled()) cj["enabled"] = c->IsEnabled();
        // A newly created component supplies the defaults. If create() leaves a field at 3, the
        // field is left out when it is 3 and written when it is 5.
        std::unique_ptr<Component> fresh = type->create();
        for (const auto& field : type->fields) {
            ctx.field = field.name;
            Json mine, theirs;
            WriteField(field, *c, mine, ctx);
            WriteField(field, *fresh, theirs, ctx);
            if (all || mine != theirs) cj[field.name] = std::move(mine);
        }
        components.push_back(std::move(cj));
    }
    // Empty lists are left out even when every field is asked for.
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : node.Children()) children.push_back(WriteNode(*child, ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json ContentWriter::Write(const std::vector<const Node*>& roots,
                          std::vector<std::string>& faults) const {
    SaveContext ctx;
    Json nodes = Json::array();
    for (const Node* root : roots) nodes.push_back(WriteNode(*root, ctx));
    // Replaces whatever the caller's list held before.
    faults = std::move(ctx.faults);
    return {{"nodes", std::move(nodes)}};
}

std::string ContentWriter::Text(const Json& doc) {
    return doc.dump(1) + "\n";
}

bool ContentWriter::SaveFile(const std::vector<const Node*>& roots, const std::string& path) const {
    std::vector<std::string> faults;
    Json doc = Write(roots, faults);
    // Nothing on disk has been touched yet, so an existing file stays as it was. Only the first
    // fault is logged.
    if (!faults.empty()) {
        Log::Error("Content file '" + path + "' not saved: " + faults.front());
        return false;
    }
    // In the same directory as the target, so the rename needn't cross file systems.
    std::string beside = path + ".saving";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << Text(doc);
        // The flush brings out errors still held in the buffer, and a failed open ends here too.
        // The inner block closes the stream before the file is renamed.
        if (!out.flush()) {
            Log::Error("Content file '" + path + "' couldn't be written");
            std::remove(beside.c_str());
            return false;
        }
    }
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        Log::Error("Content file '" + path + "' couldn't be written");
        std::remove(beside.c_str());
        return false;
    }
    return true;
}

}  // namespace sluice
