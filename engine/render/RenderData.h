#pragma once
// Render-data kinds and the queries the windowed renderer asks of them.
#include "engine/core/World.h"
#include "platform/Render.h"

namespace gw {

class ComponentRegistry;

/// The camera that renders: enabled, on an object active in the hierarchy; of several the highest depth, then the
/// last in scene order. Null when there is none.
Camera* FindRenderingCamera(const World& world);

void RegisterRenderComponents(ComponentRegistry& r);

}  // namespace gw
