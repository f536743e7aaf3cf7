#pragma once
// Navigation agents on the walkable surface. The surface is built when a scene loads, from the colliders marked
// navigationStatic (platform/Physics.h), with the scene's "navigation" settings:
//   "settings": {"navigation": {"agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45}}
// Agents move their objects along it after the frame's sequences (frame phase 7), on scaled time.
#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>

namespace gw {

namespace detail {
struct AgentState;
}

class NavMeshAgent : public Component {
    GW_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;
    void Reflect(Reflector& r) override;

    // ---- Settings ----
    /// Top speed, units per second.
    float speed() const { return speed_; }
    void SetSpeed(float v) { speed_ = v; }
    /// Units per second per second, for speeding up and braking.
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float v) { acceleration_ = v; }
    /// Degrees per second the object turns towards its walking direction (yaw only).
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float v) { angularSpeed_ = v; }
    /// The agent stops once the remaining path is at most this long.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v) { stoppingDistance_ = v; }
    float radius() const { return radius_; }
    void SetRadius(float v) { radius_ = v; }

    // ---- Path ----
    /// Plans a path to the walkable point nearest `target` at once. A target that cannot be reached gives a path
    /// to the nearest reachable point. False (and no path) only when there is no walkable surface near the agent.
    bool SetDestination(const Vector3& target);
    /// The end of the current path (the reachable point nearest the requested target).
    Vector3 destination() const;
    /// A stopped agent keeps its path but stands still (its velocity is zero) until unstopped.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool on);
    /// Clears the path; the agent stands.
    void ResetPath();
    bool hasPath() const;
    /// Paths are planned at once, so never pending.
    bool pathPending() const { return false; }
    /// Length of the path still ahead (0 without a path).
    float remainingDistance() const;
    /// World-space velocity of the last move.
    Vector3 velocity() const;
    /// Stands on the walkable surface (it snaps onto it when it starts or after a rebuild).
    bool isOnNavMesh() const;

private:
    friend class NavigationModule;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    bool stopped_ = false;
    std::unique_ptr<detail::AgentState> state_;
};

}  // namespace gw
