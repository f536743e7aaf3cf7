#pragma once
// Names every component type for the scene loader and Instantiate. Engine kinds register in
// RegisterEngineComponents; the game's classes in RegisterGameComponents (Assets/Scripts/Registry.cpp).
#include "platform/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gw {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& Instance();

    template <class T>
    void Add() {
        factories_[T::kTypeName] = [] { return std::unique_ptr<Component>(new T()); };
    }
    /// A new component of the registered type, or null when unknown.
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

private:
    std::map<std::string, Factory> factories_;
};

/// Registers the engine's own component kinds (colliders, sources, renderers, UI...). Safe to call twice.
void RegisterEngineComponents(ComponentRegistry& r);
/// Registers the game's component classes. Defined by the game (Assets/Scripts/Registry.cpp).
void RegisterGameComponents(ComponentRegistry& r);

}  // namespace gw
