#pragma once
// Scene and template files: JSON trees of objects. Every failure names the file, the object path and the field.
#include "platform/GameObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gw {

class World;

struct LoadedScene {
    std::vector<std::unique_ptr<GameObject>> roots;
    /// Scene-level settings, one JSON text per module key ("navigation", "physics", ...).
    std::vector<std::pair<std::string, std::string>> settings;
};

/// Parses a scene file's text into detached object trees (not yet in any world); templates it names are loaded
/// through `world`. Returns false with `error` set and nothing built on any fault.
bool ParseSceneText(const std::string& text, const std::string& fileLabel, World& world, LoadedScene& out,
                    std::string& error);
/// A template file: one object tree.
bool ParseTemplateText(const std::string& text, const std::string& fileLabel, World& world,
                       std::unique_ptr<GameObject>& root, std::string& error);
/// Reads a whole file; false with `error` naming it when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

/// Building trees outside any world (the loader and Instantiate).
struct DetachedTree {
    static void LinkChild(GameObject& parent, std::unique_ptr<GameObject> child);
};

/// Deep copy of `original` (detached, not in any world); references inside the tree are remapped to the copies.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace gw
