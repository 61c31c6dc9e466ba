#pragma once
// The running scene as JSON, node by node in draw order of children: type
// (the game's class name where it has one), tag, z, position, anchor,
// content size, scale, rotation, visibility, opacity, picture, label text,
// running actions, paused, children.

#include <nlohmann/json.hpp>

#include "platform/nodes/Node.h"

nlohmann::json dumpNode(platform::Node& node);
// The class name of a node without namespaces ("PlayArea", "Sprite").
const std::string& nodeTypeName(const platform::Node& node);
