#pragma once
// Builds a world with every platform module installed, headless or windowed.
#include "engine/core/World.h"

#include <memory>

namespace gw {

/// Registers all component kinds (engine and game) once, and installs every module into `world`.
void InstallModules(World& world);
/// A new world with every module installed, made current.
std::unique_ptr<World> CreateWorld(const WorldOptions& options);

}  // namespace gw
