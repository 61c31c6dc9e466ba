/*
 * Writes a node tree as nested JSON by walking it depth first, and gives a node the bare name of
 * its class. The names come from run-time type information, are demangled once per type on each
 * thread and then served from a cache, so the dump and the type lookups elsewhere spell a class
 * alike.
 */
#include "runner/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"

using namespace platform;

const std::string& nodeTypeName(const Node& node) {
    // A script's "until" asks this of every node in every frame; demangling
    // is the slow part, and there are a few dozen types.
    thread_local std::unordered_map<std::type_index, std::string> names;
    // typeid on a reference gives the object's real class, so a Sprite passed as a Node is found
    // as a Sprite.
    auto known = names.find(typeid(node));
    if (known != names.end()) return known->second;
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // In "platform::Sprite" the last "::" is at index 8, so substr(10) leaves "Sprite".
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    // Rehashing an unordered_map leaves its elements in place and none is erased here, so the
    // returned reference holds while this thread lives.
    return names.emplace(typeid(node), std::move(name)).first->second;
}

nlohmann::json dumpNode(Node& node) {
    nlohmann::json out;
    out["type"] = nodeTypeName(node);
    out["tag"] = node.tag();
    out["z"] = node.localZOrder();
    out["position"] = {node.position().x, node.position().y};
    out["anchor"] = {node.anchorPoint().x, node.anchorPoint().y};
    out["size"] = {node.contentSize().width, node.contentSize().height};
    out["scaleX"] = node.scaleX();
    out["scaleY"] = node.scaleY();
    out["rotation"] = node.rotation();
    out["visible"] = node.isVisible();
    out["opacity"] = node.opacity();
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) out["picture"] = sprite->pictureFile();
    if (auto* label = dynamic_cast<Label*>(&node)) out["text"] = label->getString();
    out["actions"] = node.numberOfRunningActions();
    out["paused"] = node.isPaused();
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) children.push_back(dumpNode(*child));
    out["children"] = std::move(children);
    return out;
}
