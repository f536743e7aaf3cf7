/*
 * Builds a walkable surface from scene colliders with Recast and moves agents over it with Detour.
 * Rebuild gathers triangles, runs the voxel and polygon stages and leaves a mesh and query in
 * Impl, which the other operations share. SetDestination puts an agent on the surface and plans a
 * corridor of polygons; OnLateFrame then advances each active agent along it and writes the
 * object's transform. Two counters keep agents in step: the surface generation reveals a rebuild,
 * and the transform version reveals that other code moved the object. Either sends the agent
 * through EnsureOnSurface again before it walks.
 */
#include "engine/navigation/NavigationModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ColliderGeometry.h"
#include "platform/Log.h"
#include "platform/Physics.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <Recast.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gw {

namespace {
// Sizes both the corridor and the path array in Plan, so a planned path always fits the corridor
// it is copied into.
constexpr int kMaxPath = 512;
constexpr unsigned short kWalkFlag = 1;  // Detour ignores polygons whose flags are zero
}  // namespace

namespace detail {
struct AgentState {
    dtPathCorridor corridor;
    // Starts at 0 while Impl counts from 1, so a new agent never matches a surface by accident.
    unsigned surfaceGeneration = 0;
    bool onSurface = false;
    bool hasPath = false;
    bool wantsPath = false;  // a destination was asked for; re-planned after a rebuild or a teleport
    // The point as the caller gave it, kept for planning again on another surface; target is where
    // the last plan really ends, after snapping.
    Vector3 requested{0, 0, 0};
    Vector3 target{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    // Transform version right after the agent's own last write. A different version means
    // something else has changed the transform since.
    std::uint64_t writtenVersion = 0;
    AgentState() { corridor.init(kMaxPath); }
};
}  // namespace detail

struct NavigationModule::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Raised by each Clear. Polygon references in an agent's corridor belong to one mesh, so a
    // changed number tells the agent to drop them.
    unsigned generation = 1;
    int polygons = 0;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Clear(); }
    // The query refers to the mesh, so it goes first. Both pointers end up null, which is how the
    // rest of the code recognises that there is no surface.
    void Clear() {
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
        ++generation;
    }

    // Searches a box reaching `extents` to each side of `p`. Detour can report success and still
    // find nothing, leaving the reference 0, so both are checked. `out` is untouched on failure.
    bool Nearest(const Vector3& p, const Vector3& extents, dtPolyRef& ref, Vector3& out) const {
        if (!query) return false;
        float pt[3] = {p.x, p.y, p.z}, ext[3] = {extents.x, extents.y, extents.z}, nearest[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(pt, ext, &filter, &ref, nearest)) || !ref) return false;
        out = Vector3(nearest[0], nearest[1], nearest[2]);
        return true;
    }
};

// ---------------------------------------------------------------------- NavMeshAgent

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reflect(Reflector& r) {
    r.Field("speed", speed_);
    r.Field("acceleration", acceleration_);
    r.Field("angularSpeed", angularSpeed_);
    r.Field("stoppingDistance", stoppingDistance_);
    r.Field("radius", radius_);
}

namespace {
NavigationModule* ModuleOf(const Component& c) {
    World* w = c.gameObject().world();
    return w ? w->GetModule<NavigationModule>() : nullptr;
}
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavigationModule* m = ModuleOf(*this);
    return m && m->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const { return state_ ? state_->target : gameObject().position(); }

// Only the velocity is dropped; the path stays, so clearing the flag lets the agent accelerate
// from rest along the same route.
void NavMeshAgent::SetStopped(bool on) {
    stopped_ = on;
    if (on && state_) state_->velocity = Vector3(0);
}

void NavMeshAgent::ResetPath() {
    if (NavigationModule* m = ModuleOf(*this)) m->ResetPath(*this);
}

bool NavMeshAgent::hasPath() const { return state_ && state_->hasPath; }

float NavMeshAgent::remainingDistance() const {
    NavigationModule* m = ModuleOf(*this);
    return m ? m->RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const { return state_ ? state_->velocity : Vector3(0); }

bool NavMeshAgent::isOnNavMesh() const { return state_ && state_->onSurface; }

// ---------------------------------------------------------------------- building

NavigationModule::NavigationModule() : impl_(std::make_unique<Impl>()) {}
NavigationModule::~NavigationModule() = default;

bool NavigationModule::hasSurface() const { return impl_->mesh != nullptr; }
int NavigationModule::polygonCount() const { return impl_->polygons; }

void NavigationModule::OnSceneLoaded(World& world) { Rebuild(world); }

// Resetting the settings keeps one scene's values from leaking into a following scene that
// supplies none.
void NavigationModule::OnSceneUnloading(World&) {
    impl_->Clear();
    settings_ = NavigationSettings{};
}

// The old surface goes first, so every false return leaves the world without one. Agents are not
// touched here: the changed generation makes them snap and plan again at their next
// EnsureOnSurface.
bool NavigationModule::Rebuild(World& world) {
    impl_->Clear();
    std::vector<float> verts;
    std::vector<int> tris;
    world.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& comp : o.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            // Triggers are left out because they don't block or carry anything, and the surface
            // should only follow solid shapes.
            if (!c || !c->enabled() || !c->navigationStatic() || c->isTrigger()) continue;
            physics::ShapeDesc d;
            if (!physics::DescribeShape(*c, d)) continue;
            Vector3 pos;
            Quaternion rot;
            physics::ShapePose(*c, d, pos, rot);
            physics::AppendTriangles(d, pos, rot, verts, tris);
        }
    });
    if (tris.empty()) return false;

    const NavigationSettings& s = settings_;
    // With the default radius of 0.5 a cell is about 0.167 wide and 0.083 high. The 0.05 floor
    // stops a tiny radius from producing an enormous grid.
    float cs = s.cellSize > 0 ? s.cellSize : std::max(0.05f, s.agentRadius / 3.0f);
    float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants these limits in cells. Height and radius round up and climb rounds down, so
    // rounding never lets an agent through a tighter gap or up a higher step than asked. A climb
    // of 0.4 at cell height 0.083 is 4.8 cells and becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: 64 cells of 0.167 cover about 1.8 square units. Smaller
    // isolated patches are dropped, and regions below the merge size are joined to neighbours
    // where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    auto cleanup = [&] {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    };
    // Zero means not walkable; the marking step below only sets the triangles that are flat
    // enough.
    std::vector<unsigned char> areas(ntris, 0);
    bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
        ok = rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *hf, cfg.walkableClimb);
    }
    if (ok) {
        // These filters must run before the compact heightfield is built, since it keeps only
        // spans still marked walkable. They accept low steps, then reject ledges and places
        // without headroom.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        // Each stage reads the one before it, and && stops at the first failure. Eroding by the
        // agent radius keeps the surface away from walls, so later path queries can treat the
        // agent as a point.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
             rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
             rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    // An empty polygon mesh is a valid result, for example when everything is too steep, so only a
    // failed stage is logged.
    if (!ok || pmesh->npolys == 0) {
        if (!ok) Log::Error("NavigationModule", "walkable surface build failed");
        cleanup();
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Optional inputs that are not set below, such as off-mesh connections, must read as zero or
    // null.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    ok = dtCreateNavMeshData(&params, &data, &dataSize);
    // Read before cleanup frees the polygon mesh. The Detour data is a separate block, so the
    // Recast stages are no longer needed.
    int polys = pmesh->npolys;
    cleanup();
    if (!ok) {
        Log::Error("NavigationModule", "walkable surface data could not be made");
        return false;
    }
    impl_->mesh = dtAllocNavMesh();
    impl_->query = dtAllocNavMeshQuery();
    // DT_TILE_FREE_DATA hands the data block to the mesh, which frees it along with the tile.
    if (dtStatusFailed(impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA)) ||
        dtStatusFailed(impl_->query->init(impl_->mesh, 2048))) {
        Log::Error("NavigationModule", "walkable surface could not be loaded");
        impl_->Clear();
        return false;
    }
    impl_->polygons = polys;
    return true;
}

bool NavigationModule::SamplePosition(const Vector3& p, float range, Vector3& onSurface) const {
    dtPolyRef ref;
    return impl_->Nearest(p, Vector3(range, range * 2, range), ref, onSurface);
}

// ---------------------------------------------------------------------- agents

void NavigationModule::OnComponentActive(Component& c, bool active) {
    auto* a = dynamic_cast<NavMeshAgent*>(&c);
    if (!a) return;
    if (active) {
        agents_.emplace_back(a);
    } else {
        // Also sweeps out references whose agent is already gone.
        agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                     [a](const Ref<NavMeshAgent>& r) { return !r || r.Get() == a; }),
                      agents_.end());
        if (a->state_) {
            // Switched off, it keeps its destination but leaves the surface: it snaps again when it comes back.
            a->state_->onSurface = false;
            a->state_->hasPath = false;
            a->state_->velocity = Vector3(0);
        }
    }
}

// Makes sure the agent has a state and a corridor position on the current surface. A changed
// generation or an outside move invalidates the old place; the agent then snaps to the nearest
// walkable point, and its object is moved there. False means no surface is near enough, and the
// object stays where it is.
bool NavigationModule::EnsureOnSurface(NavMeshAgent& a) {
    if (!a.state_) a.state_ = std::make_unique<detail::AgentState>();
    detail::AgentState& s = *a.state_;
    if (s.surfaceGeneration != impl_->generation) {
        s.surfaceGeneration = impl_->generation;
        s.onSurface = false;
        s.hasPath = false;
    }
    GameObject& o = a.gameObject();
    if (s.onSurface && o.transformVersion() != s.writtenVersion) {
        // Code moved the object (a turn only changes the rotation): a real move puts the agent where it now is.
        const float* p = s.corridor.getPos();
        Vector3 now = o.position();
        if (std::fabs(now.x - p[0]) > 1e-4f || std::fabs(now.y - p[1]) > 1e-4f || std::fabs(now.z - p[2]) > 1e-4f) {
            s.onSurface = false;
            s.hasPath = false;
        } else {
            // Only the rotation or a negligible shift changed; taking over the version spares this
            // comparison next time.
            s.writtenVersion = o.transformVersion();
        }
    }
    if (s.onSurface) return true;
    dtPolyRef ref;
    Vector3 at;
    Vector3 pos = o.position();
    // A small box first keeps the agent on the floor it stands on; the large one catches agents
    // placed well off the surface.
    if (!impl_->Nearest(pos, Vector3(2, 4, 2), ref, at) && !impl_->Nearest(pos, Vector3(10, 20, 10), ref, at))
        return false;
    float p[3] = {at.x, at.y, at.z};
    s.corridor.reset(ref, p);
    o.SetPosition(at);
    // Must follow SetPosition, or the agent's own write would look like an outside move next
    // frame.
    s.writtenVersion = o.transformVersion();
    s.onSurface = true;
    s.velocity = Vector3(0);
    // The corridor was just reset to one polygon, so a standing request needs a new path from
    // here.
    if (s.wantsPath) Plan(a, s.requested);
    return true;
}

// Needs an agent that is already on the surface, because the search starts from its corridor's
// first polygon. The path is marked missing up front, so a failed plan leaves the agent standing,
// while wantsPath survives for another try after the next snap.
bool NavigationModule::Plan(NavMeshAgent& a, const Vector3& target) {
    detail::AgentState& s = *a.state_;
    s.hasPath = false;
    dtPolyRef endRef;
    Vector3 end;
    if (!impl_->Nearest(target, Vector3(2, 4, 2), endRef, end) &&
        !impl_->Nearest(target, Vector3(50, 50, 50), endRef, end))
        return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    float endPos[3] = {end.x, end.y, end.z};
    impl_->query->findPath(s.corridor.getFirstPoly(), endRef, s.corridor.getPos(), endPos, &impl_->filter, path, &n,
                           kMaxPath);
    if (n <= 0) return false;
    // Detour returns the path to the reachable polygon closest to the goal when the goal is cut
    // off, so the last polygon differs from the one asked for.
    if (path[n - 1] != endRef) {
        // Cannot get there: aim for the nearest point of the last polygon that can be reached.
        float closest[3];
        if (dtStatusSucceed(impl_->query->closestPointOnPoly(path[n - 1], endPos, closest, nullptr)))
            dtVcopy(endPos, closest);
    }
    s.corridor.setCorridor(endPos, path, n);
    s.target = Vector3(endPos[0], endPos[1], endPos[2]);
    s.hasPath = true;
    return true;
}

bool NavigationModule::SetDestination(NavMeshAgent& a, const Vector3& target) {
    if (!a.state_) a.state_ = std::make_unique<detail::AgentState>();
    // Stored before the surface check, so a request made without a surface is still planned once
    // the agent can snap onto one.
    a.state_->requested = target;
    a.state_->wantsPath = true;
    if (!EnsureOnSurface(a)) return false;
    return Plan(a, target);
}

// Clearing wantsPath is what stops a later rebuild or teleport from reviving the old destination.
void NavigationModule::ResetPath(NavMeshAgent& a) {
    if (!a.state_) return;
    a.state_->wantsPath = false;
    a.state_->hasPath = false;
    a.state_->velocity = Vector3(0);
    if (a.state_->onSurface) {
        const float* p = a.state_->corridor.getPos();
        // With no path left, destination() reports the place where the agent stands.
        a.state_->target = Vector3(p[0], p[1], p[2]);
    }
}

namespace {
// Length of the straightened path from the agent through at most `maxCorners` corners, and the corners.
struct Corners {
    // Three floats per corner, for up to eight corners.
    float verts[3 * 8];
    unsigned char flags[8];
    dtPolyRef polys[8];
    int count = 0;
};
}  // namespace

// Adds up the straight pieces from the agent through the next corners. Returns 0 without a path,
// so 0 alone does not prove arrival.
float NavigationModule::RemainingDistance(const NavMeshAgent& a) const {
    if (!a.state_ || !a.state_->hasPath || !a.state_->onSurface || !impl_->query) return 0;
    auto& s = *a.state_;
    Corners c;
    c.count = s.corridor.findCorners(c.verts, c.flags, c.polys, 8, impl_->query, &impl_->filter);
    const float* p = s.corridor.getPos();
    float total = 0;
    float prev[3] = {p[0], p[1], p[2]};
    for (int i = 0; i < c.count; ++i) {
        total += dtVdist(prev, &c.verts[3 * i]);
        dtVcopy(prev, &c.verts[3 * i]);
    }
    // Without the end flag the eight corners did not reach the target, and the rest is taken as a
    // straight line. On a long winding route the result is therefore a lower estimate that
    // sharpens as the agent gets closer.
    if (c.count > 0 && !(c.flags[c.count - 1] & DT_STRAIGHTPATH_END)) {
        float t[3] = {s.target.x, s.target.y, s.target.z};
        total += dtVdist(prev, t);
    }
    return total;
}

// One step for one agent: find the next corner, choose a speed, slide along the surface, then turn
// the object. Each early return below the surface check leaves the position alone.
void NavigationModule::Advance(NavMeshAgent& a, float dt) {
    if (!EnsureOnSurface(a)) return;
    detail::AgentState& s = *a.state_;
    // Comes after the surface check, so agents still snap into place while time is paused.
    if (dt <= 0) return;
    if (!s.hasPath || a.isStopped()) {
        s.velocity = Vector3(0);
        return;
    }
    Corners c;
    c.count = s.corridor.findCorners(c.verts, c.flags, c.polys, 8, impl_->query, &impl_->filter);
    const float* p = s.corridor.getPos();
    Vector3 pos(p[0], p[1], p[2]);
    float remaining = RemainingDistance(a);
    // Distance the agent may still walk; at or below zero it is already inside its stopping
    // distance.
    float left = remaining - a.stoppingDistance();
    if (c.count == 0 || left <= 1e-4f) {
        s.velocity = Vector3(0);
        return;
    }
    // Head for the first corner that is not where the agent already stands.
    Vector3 corner = pos;
    for (int i = 0; i < c.count; ++i) {
        corner = Vector3(c.verts[3 * i], c.verts[3 * i + 1], c.verts[3 * i + 2]);
        Vector3 flat = corner - pos;
        flat.y = 0;
        // Height is ignored, since a corner straight above or below gives no walking direction.
        if (glm::length(flat) > 1e-3f) break;
    }
    Vector3 toCorner = corner - pos;
    toCorner.y = 0;
    float cornerDist = glm::length(toCorner);
    if (cornerDist <= 1e-5f) {
        s.velocity = Vector3(0);
        return;
    }
    Vector3 dir = toCorner / cornerDist;
    // Brake so as to come to rest where the stopping distance begins.
    float brake = std::sqrt(2.0f * std::max(a.acceleration(), 1e-3f) * left);
    float wanted = std::min(a.speed(), brake);
    float current = glm::length(Vector3(s.velocity.x, 0, s.velocity.z));
    float speed = Math::MoveTowards(current, wanted, std::max(a.acceleration(), 0.0f) * dt);
    // Zero acceleration means no ramp: the wanted speed applies at once.
    if (a.acceleration() <= 0) speed = wanted;
    // Capped by the corner so the agent cannot cut past it, and by the distance left so it cannot
    // overshoot.
    float step = std::min({speed * dt, cornerDist, left});
    Vector3 next = pos + dir * step;
    float np[3] = {next.x, next.y, next.z};
    // Detour slides the move along the polygons and trims the corridor, so the position read back
    // may differ from `next`, in height above all.
    s.corridor.movePosition(np, impl_->query, &impl_->filter);
    const float* q = s.corridor.getPos();
    Vector3 moved(q[0], q[1], q[2]);
    // Measured from the real movement, so an agent pressed against an edge reports, and next frame
    // accelerates from, its true speed.
    s.velocity = (moved - pos) / dt;
    GameObject& o = a.gameObject();
    o.SetPosition(moved);
    // Turn towards the walking direction, yaw only.
    if (a.angularSpeed() > 0) {
        float targetYaw = std::atan2(dir.x, dir.z) * Math::Rad2Deg;
        float yaw = o.eulerAngles().y;
        // Wraps the difference into -180 to 180 to turn the short way. From yaw 170 to -170: -340
        // + 540 = 200, minus 180 gives 20 rather than -340.
        float delta = std::fmod(targetYaw - yaw + 540.0f, 360.0f) - 180.0f;
        float turn = a.angularSpeed() * dt;
        yaw += std::clamp(delta, -turn, turn);
        o.SetRotation(Math::Euler(Vector3(0, yaw, 0)));
    }
    // Taken after both the position and rotation writes, so neither counts as an outside move.
    s.writtenVersion = o.transformVersion();
}

void NavigationModule::OnLateFrame(World& world) {
    float dt = world.deltaTime();
    // Iterates over a copy, so agents switched on or off during the loop cannot invalidate it; the
    // check below skips those that are gone or inactive.
    std::vector<Ref<NavMeshAgent>> list = agents_;
    for (auto& r : list)
        if (r && r->isActiveAndEnabled()) Advance(*r, dt);
}

// ---------------------------------------------------------------------- setup

void RegisterNavigationComponents(ComponentRegistry& r) { r.Add<NavMeshAgent>(); }

// Adds the module and reads the scene's "navigation" settings. The handler only stores values;
// they take effect at the next Rebuild.
void InstallNavigationModule(World& world) {
    NavigationModule* m = world.AddModule(std::make_unique<NavigationModule>());
    world.SetSceneSettingsHandler("navigation", [m](World&, const std::string& text, std::string& error) {
        // Parses without exceptions: malformed text gives a discarded value, which is not an
        // object and so fails the same check.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) {
            error = "expected an object";
            return false;
        }
        // Starts from the defaults, so omitted fields keep them. An error returns before
        // SetSettings, leaving the module's settings unchanged rather than half applied.
        NavigationSettings s;
        for (auto& [key, value] : j.items()) {
            float* slot = key == "agentRadius"  ? &s.agentRadius
                          : key == "agentHeight" ? &s.agentHeight
                          : key == "agentClimb"  ? &s.agentClimb
                          : key == "agentSlope"  ? &s.agentSlope
                          : key == "cellSize"    ? &s.cellSize
                          : key == "cellHeight"  ? &s.cellHeight
                                                 : nullptr;
            if (!slot) {
                error = "unknown field \"" + key + "\"";
                return false;
            }
            if (!value.is_number() || value.get<float>() < 0) {
                error = key + ": expected a number of zero or more";
                return false;
            }
            *slot = value.get<float>();
        }
        m->SetSettings(s);
        return true;
    });
}

}  // namespace gw
