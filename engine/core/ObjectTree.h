// Object trees as JSON (templates) and deep copies of live objects.
//
// A tree node: {"name", "active", "tag", "layer", "position", "rotation" (Euler degrees) or
// "rotationQ" (x, y, z, w), "scale", "components": [{"type": "Name", ...fields}],
// "children": [...]}. References to objects inside the tree are written as paths relative to
// the tree's root ("Panel/Button"; "" is the root itself; "#0/2" uses child indices).
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {

// Builds a detached tree (no lifecycle yet). Unknown component types are logged and skipped.
// Returns null with `error` set when the JSON is not an object tree.
std::unique_ptr<GameObject> BuildTree(const Json& node, std::string* error = nullptr);

// Saves a tree; references to objects outside it are kept as live handles in `external` so that
// a rebuild from the same call's output can point at the same objects.
Json SaveTree(const GameObject& root);

// Deep copy under `parent` (null: a scene root), references inside the copied tree remapped to
// the copies; the lifecycle of the copy runs as it is attached.
GameObject* Instantiate(const GameObject& original, GameObject* parent, bool keepWorldPose = false);

}  // namespace eng
