#include "Assets/Scripts/visitors/Remains.h"

#include "platform/Random.h"

namespace gw {

namespace {

// Draws one point of `pool` uniformly and removes it. The pool must not be empty.
GameObject* TakeRandomPoint(std::vector<Ref<GameObject>>& pool) {
    int index = Random::Range(0, static_cast<int>(pool.size()));
    GameObject* point = pool[static_cast<std::size_t>(index)].Get();
    pool.erase(pool.begin() + index);
    return point;
}

}  // namespace

void LeaveRemains(const std::vector<PrefabRef>& meets, const PrefabRef& bloodDecalPrefab,
                  const std::vector<Ref<GameObject>>& spawnPoints, int bloodDecalCount) {
    std::vector<Ref<GameObject>> points = spawnPoints;
    for (const PrefabRef& meat : meets) {
        if (points.empty()) continue;
        GameObject* point = TakeRandomPoint(points);
        // A spawn point destroyed since the scene was set up has no position left to give.
        if (!point || !meat) continue;
        GameObject* piece = Instantiate(meat, point->position(), meat->root().localRotation());
        piece->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    }

    points = spawnPoints;
    for (int i = 0; i < bloodDecalCount; ++i) {
        if (points.empty() || !bloodDecalPrefab) continue;
        GameObject* point = TakeRandomPoint(points);
        if (!point) continue;
        Instantiate(bloodDecalPrefab, point->position(), bloodDecalPrefab->root().localRotation());
    }
}

}  // namespace gw
