#pragma once
// The remains a kill leaves (a visitor's or the car's): meat pieces from templates and blood stains, each at a
// different spawn point drawn at random, as top-level objects that outlive the dead.
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace gw {

/// Meat pieces first: one copy of each template in list order while spawn points are left, at a drawn point's
/// world position with the template's rotation, local scale 0.7. Then up to `bloodDecalCount` stains from a fresh
/// copy of the points, keeping the stain template's scale. The lists are not changed.
void LeaveRemains(const std::vector<PrefabRef>& meets, const PrefabRef& bloodDecalPrefab,
                  const std::vector<Ref<GameObject>>& spawnPoints, int bloodDecalCount);

}  // namespace gw
