#pragma once
// The walkable surface of the loaded scene (Recast) and the agents that walk it (Detour). The surface is built when
// a scene loads, from the navigationStatic colliders active at that moment, and again only on Rebuild(). Agents
// move in OnLateFrame (frame phase 7) on scaled time.
#include "engine/core/World.h"
#include "platform/Navigation.h"

#include <memory>
#include <vector>

namespace gw {

class ComponentRegistry;

struct NavigationSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest ledge an agent steps up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0;        // 0: agentRadius / 3
    float cellHeight = 0;      // 0: half the cell size
};

class NavigationModule final : public EngineModule {
public:
    NavigationModule();
    ~NavigationModule() override;

    void OnSceneLoaded(World& world) override;
    void OnSceneUnloading(World& world) override;
    void OnComponentActive(Component& c, bool active) override;
    void OnLateFrame(World& world) override;

    const NavigationSettings& settings() const { return settings_; }
    void SetSettings(const NavigationSettings& s) { settings_ = s; }
    /// Builds the surface now from the world's navigationStatic colliders; agents snap onto the new surface.
    /// False (and no surface) when there is nothing walkable.
    bool Rebuild(World& world);
    bool hasSurface() const;
    /// Number of walkable polygons (tests).
    int polygonCount() const;
    /// The walkable point nearest `p` within `range` (horizontal) and twice that vertically.
    bool SamplePosition(const Vector3& p, float range, Vector3& onSurface) const;

    // Agent operations (NavMeshAgent forwards here).
    bool SetDestination(NavMeshAgent& a, const Vector3& target);
    void ResetPath(NavMeshAgent& a);
    float RemainingDistance(const NavMeshAgent& a) const;

    struct Impl;

private:
    void Advance(NavMeshAgent& a, float dt);
    bool EnsureOnSurface(NavMeshAgent& a);
    bool Plan(NavMeshAgent& a, const Vector3& target);

    std::unique_ptr<Impl> impl_;
    NavigationSettings settings_;
    std::vector<Ref<NavMeshAgent>> agents_;  // in activation order
};

void RegisterNavigationComponents(ComponentRegistry& r);
void InstallNavigationModule(World& world);

}  // namespace gw
