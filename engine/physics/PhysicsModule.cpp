/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, reports trigger
 * overlaps and answers raycasts. Components that become active or inactive add or remove proxies;
 * Reconcile later compares each proxy with the scene and rebuilds what differs. A fixed step has a
 * strict order: reconcile, push poses moved by code, simulate, write results back, push poses
 * again, then detect triggers. The resulting events wait in a queue until OnAfterPhysics.
 * Transform versions stored in the proxies tell moves made by code from those made by the
 * simulation.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ColliderGeometry.h"
#include "platform/Log.h"
#include "platform/PlayerController.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace gw {

namespace detail {

// How one collider takes part.
enum class Role {
    None,          // not built yet (or has no usable shape)
    Static,        // a collision object that code may move
    Kinematic,     // a kinematic rigid body of its own that follows its object
    DynamicChild,  // a child shape of its dynamic body's compound
    Trigger,       // a ghost that only reports overlaps
    Character,     // the first-person controller's capsule
};

struct BodyProxy;

// Exists while its collider is active. The owned Bullet parts are declared so that each comes
// after what it points to, because members are destroyed in reverse: the controller goes before
// its ghost, the object before its shape, the scaled shape before its base and arrays.
struct ColliderProxy {
    PhysicsModule::Impl* owner = nullptr;
    Collider* collider = nullptr;
    // Copied into trigger pairs and events, which may outlast the collider; unlike the raw
    // pointer, it can be tested for that.
    Ref<Collider> ref;
    Role role = Role::None;
    physics::ShapeDesc desc;
    Rigidbody* attached = nullptr;  // the active rigid body it belongs to, if any
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> meshBase;  // unscaled triangle mesh under a scaled wrapper
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btKinematicCharacterController> character;
    BodyProxy* body = nullptr;  // DynamicChild: the body whose compound holds `shape`
    // The object's transform version when its pose was last pushed to Bullet or written back. A
    // different version now means that something else has moved the object.
    std::uint64_t syncedVersion = 0;
};

struct BodyProxy {
    PhysicsModule::Impl* owner = nullptr;
    Rigidbody* rb = nullptr;
    // In the same order as the compound's child shapes, so a child index reported by Bullet also
    // picks the collider here.
    std::vector<ColliderProxy*> children;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;  // only while dynamic with at least one child shape
    bool needsRebuild = true;
    // The built fields hold the settings last applied, and Reconcile compares them with the
    // component to find changes.
    bool builtKinematic = false;
    float builtMass = 0;
    bool builtGravity = true;
    std::uint64_t syncedVersion = 0;
};

}  // namespace detail

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::Role;

namespace {

// Broadphase groups; each mask lists the groups whose pairs matter.
constexpr int kStatic = 1 << 6, kKinematic = 1 << 7, kDynamic = 1 << 8, kTrigger = 1 << 9, kCharacter = 1 << 10;
// Bullet keeps a pair only if each side's mask contains the other's group. Static and kinematic
// parts list neither their own group nor each other's, so scenery that simulation can't move costs
// no pairs among itself.
constexpr int kMaskStatic = kDynamic | kTrigger | kCharacter;
constexpr int kMaskKinematic = kDynamic | kTrigger | kCharacter;
constexpr int kMaskDynamic = kStatic | kKinematic | kDynamic | kTrigger | kCharacter;
constexpr int kMaskTrigger = kStatic | kKinematic | kDynamic | kTrigger | kCharacter;
// The character group is left out here, so two controllers never pair and don't block each other.
constexpr int kMaskCharacter = kStatic | kKinematic | kDynamic | kTrigger;

// User index on Bullet objects: which proxy the user pointer names.
constexpr int kUserCollider = 1, kUserBody = 2;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Puts the generation in the upper 32 bits and the index in the lower: generation 2, index 5 gives
// 8589934597. A collider that reuses an index under a new generation therefore isn't taken for the
// earlier one.
std::uint64_t PairKey(const Collider& c) {
    ObjectId id = c.Id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

struct PhysicsModule::Impl {
    // The world keeps pointers to the four parts above it, so they must be declared first and so
    // destroyed last. The proxies come after the world and go before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;

    std::unordered_map<const Collider*, std::unique_ptr<ColliderProxy>> colliders;
    std::vector<ColliderProxy*> colliderOrder;  // activation order: trigger events come out in a stable order
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyProxy>> bodies;
    std::vector<BodyProxy*> bodyOrder;
    // Set when colliders or bodies come or go. Changed settings such as size or mass don't set it;
    // the Reconcile in SyncTransforms finds those by comparison.
    bool structureDirty = false;
    bool unloading = false;

    using PairKeyT = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> trigger, other;
    };
    // The pairs found by the latest DetectTriggers, smaller key first, which the next run compares
    // with its own result.
    std::map<PairKeyT, Pair> touching;
    std::set<PairKeyT> entered;  // pairs whose enter went out: only their end sends an exit
    // Holds references and not proxies, since either collider may be gone by the time the event is
    // dispatched.
    struct Event {
        bool enter;
        PairKeyT key;
        Ref<Collider> trigger, other;
    };
    std::vector<Event> events;

    Impl() {
        // Without this callback Bullet doesn't fill the overlap lists of ghost objects, and
        // DetectTriggers would find nothing to test.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
    }

    ~Impl() {
        // Everything leaves the Bullet world while it still exists. Clearing proxy_ keeps the
        // destructors of components that outlive the module from calling back into it.
        for (auto* p : colliderOrder) {
            Teardown(*p);
            p->collider->proxy_ = nullptr;
        }
        for (auto* b : bodyOrder) {
            DestroyBody(*b);
            b->rb->proxy_ = nullptr;
        }
    }

    // ------------------------------------------------------------------ building

    Rigidbody* AttachedBody(const Collider& c) const {
        // Only active bodies are in `bodies`. If the one found is inactive the collider counts as
        // having none; the search doesn't go on to a body further up.
        Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
        return rb && bodies.count(rb) ? rb : nullptr;
    }

    Role WantedRole(const Collider& c, Rigidbody* rb) const {
        // The order of these tests matters: a controller stays a character even when marked as a
        // trigger, and a trigger under a rigid body stays a trigger and doesn't join the compound.
        if (dynamic_cast<const FirstPersonController*>(&c)) return Role::Character;
        if (c.isTrigger()) return Role::Trigger;
        if (!rb) return Role::Static;
        return rb->isKinematic() ? Role::Kinematic : Role::DynamicChild;
    }

    // `convexOnly`: a shape that a dynamic body can simulate (meshes become their convex hull).
    void MakeShape(ColliderProxy& p, bool convexOnly) {
        const physics::ShapeDesc& d = p.desc;
        switch (d.kind) {
        case physics::ShapeKind::Box: p.shape = std::make_unique<btBoxShape>(ToBt(d.halfExtents)); break;
        case physics::ShapeKind::Sphere: p.shape = std::make_unique<btSphereShape>(d.radius); break;
        case physics::ShapeKind::Capsule: {
            // Bullet measures a capsule between its cap centres and ShapeDesc from end to end, so
            // both radii come off: height 2 with radius 0.5 leaves 1.
            float straight = std::max(0.0f, d.height - 2 * d.radius);
            if (d.axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(d.radius, straight);
            else if (d.axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(d.radius, straight);
            else p.shape = std::make_unique<btCapsuleShape>(d.radius, straight);
            break;
        }
        case physics::ShapeKind::Mesh: {
            const auto& m = *d.mesh;
            if (convexOnly) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update for each point; the single
                // recalcLocalAabb below does it for the whole hull.
                for (const Vector3& v : m.vertices) hull->addPoint(ToBt(v * d.meshScale), false);
                hull->recalcLocalAabb();
                p.shape = std::move(hull);
            } else {
                // Bullet gets pointers into the mesh's own vectors, not a copy. The shared pointer
                // in p.desc keeps them alive, so desc must not change while this shape exists.
                btIndexedMesh im;
                im.m_numTriangles = static_cast<int>(m.indices.size() / 3);
                im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
                im.m_triangleIndexStride = 3 * sizeof(int);
                im.m_numVertices = static_cast<int>(m.vertices.size());
                im.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
                im.m_vertexStride = sizeof(Vector3);
                p.meshArray = std::make_unique<btTriangleIndexVertexArray>();
                p.meshArray->addIndexedMesh(im, PHY_INTEGER);
                auto base = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
                // The triangle tree is built over unscaled vertices and the wrapper applies the
                // scale. The wrapper only points to the base shape, which is why meshBase has to
                // hold it.
                p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(base.get(), ToBt(d.meshScale));
                p.meshBase = std::move(base);
            }
            break;
        }
        }
    }

    void Build(ColliderProxy& p, Role role, Rigidbody* rb) {
        p.role = role;
        p.attached = rb;
        Collider& c = *p.collider;
        Vector3 pos;
        Quaternion rot;
        physics::ShapePose(c, p.desc, pos, rot);
        btTransform t = MakeTransform(pos, rot);
        // The object is built at the current pose, so recording the version here saves SyncPoses
        // from pushing the same pose again.
        p.syncedVersion = c.gameObject().transformVersion();
        switch (role) {
        case Role::None: return;
        case Role::Static: {
            MakeShape(p, false);
            p.object = std::make_unique<btCollisionObject>();
            p.object->setCollisionShape(p.shape.get());
            p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            p.object->setWorldTransform(t);
            Register(p);
            world.addCollisionObject(p.object.get(), kStatic, kMaskStatic);
            // A sleeping body wouldn't notice that something has appeared against it.
            WakeBodiesNear(*p.object);
            break;
        }
        case Role::Kinematic: {
            MakeShape(p, false);
            p.motion = std::make_unique<btDefaultMotionState>(t);
            btRigidBody::btRigidBodyConstructionInfo info(0, p.motion.get(), p.shape.get());
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet reads a kinematic body's pose from its motion state only while the body isn't
            // asleep, so it must never fall asleep.
            body->setActivationState(DISABLE_DEACTIVATION);
            p.object = std::move(body);
            Register(p);
            world.addRigidBody(static_cast<btRigidBody*>(p.object.get()), kKinematic, kMaskKinematic);
            break;
        }
        case Role::Trigger: {
            MakeShape(p, false);
            p.object = std::make_unique<btGhostObject>();
            p.object->setCollisionShape(p.shape.get());
            // The ghost still reports overlaps, but nothing is pushed back by it.
            p.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            p.object->setWorldTransform(t);
            Register(p);
            world.addCollisionObject(p.object.get(), kTrigger, kMaskTrigger);
            break;
        }
        case Role::Character: {
            auto& fpc = static_cast<FirstPersonController&>(c);
            MakeShape(p, true);
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(p.shape.get());
            ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
            // Only the position is used: the capsule stands upright whatever the rotation of its
            // object.
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            // The cast holds because DescribeShape gives every controller a capsule, and Bullet's
            // capsules are convex.
            auto* convex = static_cast<btConvexShape*>(p.shape.get());
            p.character = std::make_unique<btKinematicCharacterController>(ghost.get(), convex,
                                                                           std::max(0.0f, fpc.stepOffset),
                                                                           btVector3(0, 1, 0));
            // Given +Y as up, the controller turns its ghost as if the shape stood along +Z; stand it up again.
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            // Twice the gravity of the world, so a controller falls faster than a rigid body does.
            p.character->setGravity(btVector3(0, -9.81f * 2, 0));
            p.character->setMaxSlope(btRadians(45));
            p.object = std::move(ghost);
            Register(p);
            world.addCollisionObject(p.object.get(), kCharacter, kMaskCharacter);
            // The ghost only occupies space; it is the controller, run as an action during each
            // simulation step, that moves it.
            world.addAction(p.character.get());
            break;
        }
        case Role::DynamicChild: {
            // Gets a shape but no object of its own, so `object` stays null. RebuildBody puts the
            // shape into the compound, later in the same Reconcile, once every collider has been
            // handled.
            MakeShape(p, true);
            BodyProxy& b = *bodies.at(rb);
            p.body = &b;
            b.children.push_back(&p);
            b.needsRebuild = true;
            break;
        }
        }
    }

    // Needs p.object to be set. Ray hits and overlaps come back as Bullet objects, and these two
    // values lead from there to the proxy.
    void Register(ColliderProxy& p) {
        p.object->setUserPointer(&p);
        p.object->setUserIndex(kUserCollider);
    }

    void Teardown(ColliderProxy& p) {
        // Takes parts out before whatever they rely on: the action before its ghost, the object
        // before its shape. Parts that were never built are skipped, so a proxy without a shape
        // can pass through too.
        if (p.character) {
            world.removeAction(p.character.get());
            p.character.reset();
        }
        if (p.object) {
            // upcast gives null for ghosts and plain collision objects. Rigid bodies need their
            // own call because the dynamics world lists them separately as well.
            if (auto* body = btRigidBody::upcast(p.object.get())) world.removeRigidBody(body);
            else world.removeCollisionObject(p.object.get());
            p.object.reset();
        }
        if (p.body) {
            auto& ch = p.body->children;
            ch.erase(std::remove(ch.begin(), ch.end(), &p), ch.end());
            p.body->needsRebuild = true;
            // The compound still points at this shape: drop the simulated body before the shape goes.
            DestroyBody(*p.body);
            p.body = nullptr;
        }
        // The scaled shape goes before the base it wraps, and the base before the arrays it reads.
        p.motion.reset();
        p.shape.reset();
        p.meshBase.reset();
        p.meshArray.reset();
        p.role = Role::None;
        p.attached = nullptr;
    }

    void DestroyBody(BodyProxy& b) {
        if (b.body) {
            // Saves the motion in the component, from where RebuildBody gives it to the next body.
            // A collider added in mid-flight therefore doesn't stop the object.
            b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
            b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
            world.removeRigidBody(b.body.get());
            b.body.reset();
        }
        b.compound.reset();
        b.needsRebuild = true;
    }

    void RebuildBody(BodyProxy& b) {
        DestroyBody(b);
        // Must follow DestroyBody, which sets the flag again.
        b.needsRebuild = false;
        Rigidbody& rb = *b.rb;
        b.builtKinematic = rb.isKinematic();
        b.builtMass = rb.mass();
        b.builtGravity = rb.useGravity();
        // Nothing is simulated in these cases, but the built values are already recorded, so
        // Reconcile doesn't ask for a rebuild again each time.
        if (rb.isKinematic() || b.children.empty()) return;
        GameObject& o = rb.gameObject();
        Vector3 bodyPos = o.position();
        Quaternion bodyRot = o.rotation();
        Quaternion inv = glm::inverse(bodyRot);
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderProxy* child : b.children) {
            Vector3 pos;
            Quaternion rot;
            physics::ShapePose(*child->collider, child->desc, pos, rot);
            // Undoes the body's own pose to get the child's place within the compound: with an
            // unturned body at (5, 0, 0), a child centred at (6, 0, 0) goes to (1, 0, 0). The
            // object's origin thereby becomes the centre of mass.
            b.compound->addChildShape(MakeTransform(inv * (pos - bodyPos), inv * rot), child->shape.get());
        }
        // Bullet takes a mass of 0 to mean an immovable body, so zero and negative values are
        // raised to a tiny one.
        float mass = std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.compound->calculateLocalInertia(mass, inertia);
        // There is no motion state; WriteBack reads the body's world transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
        info.m_startWorldTransform = MakeTransform(bodyPos, bodyRot);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kUserBody);
        world.addRigidBody(b.body.get(), kDynamic, kMaskDynamic);
        // addRigidBody gives a new body the world's gravity, so the component's choice has to be
        // applied after it.
        ApplyGravityFlag(b);
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        // Force that was added while there was no simulated body. Clearing it makes sure that it
        // is applied only once.
        if (rb.pendingForce_ != Vector3(0)) {
            b.body->applyCentralForce(ToBt(rb.pendingForce_));
            rb.pendingForce_ = Vector3(0);
        }
        b.body->activate(true);
        b.syncedVersion = o.transformVersion();
    }

    void ApplyGravityFlag(BodyProxy& b) {
        // The flag stops Bullet from handing the body world gravity by itself, but the value
        // already stored in the body remains, so both branches set that as well.
        if (b.rb->useGravity()) {
            b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(world.getGravity());
        } else {
            b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(btVector3(0, 0, 0));
        }
    }

    // Re-derives every collider's role and shape from the scene and rebuilds whatever differs.
    void Reconcile() {
        structureDirty = false;
        for (ColliderProxy* p : colliderOrder) {
            Collider& c = *p->collider;
            Rigidbody* rb = AttachedBody(c);
            physics::ShapeDesc d;
            Role want = physics::DescribeShape(c, d) ? WantedRole(c, rb) : Role::None;
            // Shape is ignored when the wanted role is None, because a failed DescribeShape leaves
            // the description only partly filled.
            bool same = want == p->role && rb == p->attached && (want == Role::None || d.SameAs(p->desc));
            if (same) continue;
            // Must come before desc is replaced, since the old triangle shape still reads the mesh
            // that the old desc keeps alive.
            Teardown(*p);
            p->desc = d;
            Build(*p, want, rb);
        }
        // Runs after the colliders, because building or tearing down a child marks its body for a
        // rebuild.
        for (BodyProxy* b : bodyOrder) {
            Rigidbody& rb = *b->rb;
            if (b->builtKinematic != rb.isKinematic()) b->needsRebuild = true;
            if (b->needsRebuild) {
                RebuildBody(*b);
                continue;
            }
            if (!b->body) continue;
            // A new mass is set in place, which keeps the body and its motion. The recorded value
            // is the component's own, not the raised one, so a mass of 0 isn't seen as a change
            // every time.
            if (b->builtMass != rb.mass()) {
                float mass = std::max(rb.mass(), 1e-4f);
                btVector3 inertia(0, 0, 0);
                b->compound->calculateLocalInertia(mass, inertia);
                b->body->setMassProps(mass, inertia);
                b->body->updateInertiaTensor();
                b->builtMass = rb.mass();
            }
            if (b->builtGravity != rb.useGravity()) {
                ApplyGravityFlag(*b);
                b->builtGravity = rb.useGravity();
                b->body->activate(true);
            }
        }
    }

    void EnsureCurrent() {
        if (structureDirty) Reconcile();
    }

    // ------------------------------------------------------------------ poses

    void WakeBodiesNear(const btCollisionObject& o) {
        // Compares bounding boxes only, so it may also wake a body that is near but doesn't touch;
        // that body can simply fall asleep again.
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        for (BodyProxy* b : bodyOrder) {
            if (!b->body || b->body->isActive()) continue;
            btVector3 bmn, bmx;
            b->body->getAabb(bmn, bmx);
            if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) b->body->activate(true);
        }
    }

    // Moves what code moved: static colliders, triggers, kinematic parts and characters follow their objects;
    // dynamic bodies moved by code are teleported.
    void SyncPoses() {
        for (ColliderProxy* p : colliderOrder) {
            // Unbuilt colliders and the children of dynamic bodies have no object. The latter move
            // with their compound.
            if (!p->object) continue;
            const GameObject& o = p->collider->gameObject();
            std::uint64_t v = o.transformVersion();
            if (v == p->syncedVersion) continue;
            p->syncedVersion = v;
            Vector3 pos;
            Quaternion rot;
            physics::ShapePose(*p->collider, p->desc, pos, rot);
            btTransform t = MakeTransform(pos, rot);
            switch (p->role) {
            case Role::Kinematic:
                p->object->setWorldTransform(t);
                // Bullet copies the pose back from the motion state at the next step, so setting
                // the object alone would be undone.
                p->motion->setWorldTransform(t);
                break;
            case Role::Character:
                p->character->warp(ToBt(pos));
                p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
                break;
            case Role::Static:
                p->object->setWorldTransform(t);
                WakeBodiesNear(*p->object);
                break;
            default: p->object->setWorldTransform(t); break;
            }
            // Refreshes the bounds and overlaps at once, so that rays and trigger tests made
            // before the next simulation step find the object in its new place.
            world.updateSingleAabb(p->object.get());
        }
        for (BodyProxy* b : bodyOrder) {
            if (!b->body) continue;
            const GameObject& o = b->rb->gameObject();
            std::uint64_t v = o.transformVersion();
            if (v == b->syncedVersion) continue;
            // The versions differ only after a move from outside, since RebuildBody and WriteBack
            // record theirs. The body keeps its velocity and is woken, as a sleeping one would
            // hang where it was put.
            b->syncedVersion = v;
            btTransform t = MakeTransform(o.position(), o.rotation());
            b->body->setWorldTransform(t);
            b->body->setInterpolationWorldTransform(t);
            b->body->activate(true);
            world.updateSingleAabb(b->body.get());
        }
    }

    void WriteBack() {
        for (BodyProxy* b : bodyOrder) {
            // A sleeping body hasn't moved, so its object is left alone and its transform version
            // stays the same.
            if (!b->body || !b->body->isActive()) continue;
            GameObject& o = b->rb->gameObject();
            const btTransform& t = b->body->getWorldTransform();
            o.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
            // Read after the write. Otherwise SyncPoses would take this write for a move by code,
            // teleport the body and keep it awake.
            b->syncedVersion = o.transformVersion();
        }
        for (ColliderProxy* p : colliderOrder) {
            if (p->role != Role::Character) continue;
            auto& fpc = static_cast<FirstPersonController&>(*p->collider);
            GameObject& o = fpc.gameObject();
            Vector3 capsule = FromBt(p->object->getWorldTransform().getOrigin());
            // The reverse of ShapePose: with offset (0, 1, 0), no rotation and the capsule centred
            // at height 1.5, the object goes to height 0.5.
            o.SetPosition(capsule - o.rotation() * p->desc.offset);
            p->syncedVersion = o.transformVersion();
            fpc.grounded_ = p->character->onGround();
        }
    }

    // ------------------------------------------------------------------ triggers

    static bool HasBody(const ColliderProxy& p) { return p.attached || p.role == Role::Character; }

    bool Qualifies(const ColliderProxy& t, const ColliderProxy& o) const {
        if (&t == &o || !t.object) return false;
        const GameObject& a = t.collider->gameObject();
        const GameObject& b = o.collider->gameObject();
        if (&a == &b) return false;
        // Two colliders without a body never form a pair, so a trigger resting in static scenery
        // reports nothing. The next test leaves out parts of the same body.
        if (!HasBody(t) && !HasBody(o)) return false;
        if (t.attached && t.attached == o.attached) return false;
        // A character's own triggers (on the rig or below it) do not touch its capsule.
        if (t.role == Role::Character && b.IsChildOf(a)) return false;
        if (o.role == Role::Character && a.IsChildOf(b)) return false;
        return true;
    }

    struct TouchCallback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* ghost = nullptr;
        std::vector<int>* childIndices = nullptr;  // compound: which children touch
        bool touched = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are close but still apart; only a distance of zero
            // or less counts as touching.
            if (cp.getDistance() > 0) return 0;
            touched = true;
            if (childIndices) {
                // Bullet may pass the two objects in either order, so the index that belongs to
                // the compound is the one on the side that isn't the ghost.
                bool ghostFirst = w0->getCollisionObject() == ghost;
                (void)w1;
                int idx = ghostFirst ? index1 : index0;
                if (std::find(childIndices->begin(), childIndices->end(), idx) == childIndices->end())
                    childIndices->push_back(idx);
            }
            return 0;
        }
    };

    void Touch(std::map<PairKeyT, Pair>& now, ColliderProxy& t, ColliderProxy& o) {
        std::uint64_t a = PairKey(*t.collider), b = PairKey(*o.collider);
        // The smaller key comes first, so a pair is the same entry whichever side finds it: keys 7
        // and 3 both ways give (3, 7). Two triggers find each other twice, and the second find
        // stops here.
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (now.count(key)) return;
        // When both are triggers the pair is kept once, with the one of lower key named the trigger.
        if (o.role == Role::Trigger && b < a) now[key] = Pair{o.ref, t.ref};
        else now[key] = Pair{t.ref, o.ref};
    }

    void DetectTriggers() {
        std::map<PairKeyT, Pair> now;
        for (ColliderProxy* tp : colliderOrder) {
            if (tp->role != Role::Trigger) continue;
            auto* ghost = static_cast<btGhostObject*>(tp->object.get());
            // The ghost's list is based on bounding boxes, so every entry is only a candidate
            // until contactPairTest has looked at the real shapes.
            for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* other = ghost->getOverlappingObject(i);
                if (other->getUserIndex() == kUserCollider) {
                    auto* op = static_cast<ColliderProxy*>(other->getUserPointer());
                    if (!Qualifies(*tp, *op)) continue;
                    TouchCallback cb;
                    world.contactPairTest(ghost, other, cb);
                    if (cb.touched) Touch(now, *tp, *op);
                } else if (other->getUserIndex() == kUserBody) {
                    auto* bp = static_cast<BodyProxy*>(other->getUserPointer());
                    // One Bullet body may stand for several colliders. Collecting the touching
                    // child indices lets each of them form a pair of its own and pass Qualifies by
                    // itself.
                    std::vector<int> touchedChildren;
                    TouchCallback cb;
                    cb.ghost = ghost;
                    cb.childIndices = &touchedChildren;
                    world.contactPairTest(ghost, other, cb);
                    for (int idx : touchedChildren) {
                        if (idx < 0 || idx >= static_cast<int>(bp->children.size())) continue;
                        ColliderProxy* op = bp->children[idx];
                        if (Qualifies(*tp, *op)) Touch(now, *tp, *op);
                    }
                }
            }
        }
        // Pairs that are new since the last run become enters, and the loop after it turns the
        // missing ones into exits. Both maps are sorted by key, so a step queues its enters in key
        // order, followed by its exits in key order.
        for (auto& [key, pair] : now)
            if (!touching.count(key)) events.push_back({true, key, pair.trigger, pair.other});
        for (auto& [key, pair] : touching)
            if (!now.count(key)) events.push_back({false, key, pair.trigger, pair.other});
        touching = std::move(now);
    }

    // Calls OnTriggerEnter/Exit on the active components of both sides (and of each side's rigid-body object when
    // that is a parent). Both colliders are re-checked before every handler, since a handler may remove either.
    void Deliver(bool enter, const Ref<Collider>& trigger, const Ref<Collider>& other) {
        if (!trigger || !other) return;
        struct Target {
            Ref<GameObject> object;
            Ref<Collider> argument;
        };
        // The targets are gathered before any handler runs, since a handler may change the
        // hierarchy or destroy a collider.
        std::vector<Target> targets;
        auto addSide = [&](Collider& self, const Ref<Collider>& arg) {
            targets.push_back({Ref<GameObject>(&self.gameObject()), arg});
            if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
                targets.push_back({Ref<GameObject>(&rb->gameObject()), arg});
        };
        addSide(*trigger, other);
        addSide(*other, trigger);
        auto stillValid = [&] {
            if (!trigger || !other) return false;
            // An enter needs both sides active, while an exit is still delivered to a side's
            // object when its collider has just been switched off.
            return !enter || (trigger->isActiveAndEnabled() && other->isActiveAndEnabled());
        };
        for (Target& t : targets) {
            if (!t.object) continue;
            std::vector<Ref<Component>> comps;
            // A copy as references, because a handler may add or remove components and so upset a
            // loop over the live list.
            for (auto& c : t.object->components()) comps.emplace_back(c.get());
            for (Ref<Component>& c : comps) {
                if (!stillValid()) return;
                if (!c || !c->isActiveAndEnabled() || !t.argument) continue;
                if (enter) c->OnTriggerEnter(*t.argument);
                else c->OnTriggerExit(*t.argument);
            }
        }
    }

    void DispatchEvents() {
        std::vector<Event> batch;
        // Handlers run from a private batch, so events that they cause to be queued or cleared
        // don't disturb this loop.
        batch.swap(events);
        for (Event& e : batch) {
            if (e.enter) {
                // A side switched off since the step takes the enter with it.
                if (!e.trigger || !e.other || !e.trigger->isActiveAndEnabled() || !e.other->isActiveAndEnabled())
                    continue;
                // Recorded before delivery: if a handler removes one of the colliders, EndPairsOf
                // finds the pair here and sends the matching exit.
                entered.insert(e.key);
            } else if (!entered.erase(e.key)) {
                // An exit whose enter never went out is dropped, so handlers don't see an end
                // without a beginning.
                continue;
            }
            Deliver(e.enter, e.trigger, e.other);
        }
    }

    // Ends every pair of `c` at once, while both sides still exist.
    void EndPairsOf(const Collider& c) {
        std::uint64_t k = PairKey(c);
        std::vector<Pair> ended;
        for (auto it = touching.begin(); it != touching.end();) {
            if (it->first.first == k || it->first.second == k) {
                // The records go first and the handlers run after the loop, since a handler may
                // remove another collider and change `touching` itself.
                if (entered.erase(it->first)) ended.push_back(it->second);
                it = touching.erase(it);
            } else {
                ++it;
            }
        }
        // During an unload the records are still removed, but no handler is called.
        if (unloading) return;
        for (Pair& p : ended) Deliver(false, p.trigger, p.other);
    }

    // ------------------------------------------------------------------ registration

    void AddCollider(Collider& c) {
        // A second activation changes nothing. A new proxy has no role yet, and its Bullet parts
        // are made at the next Reconcile.
        if (colliders.count(&c)) return;
        auto p = std::make_unique<ColliderProxy>();
        p->owner = this;
        p->collider = &c;
        p->ref = Ref<Collider>(&c);
        c.proxy_ = p.get();
        colliderOrder.push_back(p.get());
        colliders[&c] = std::move(p);
        structureDirty = true;
    }

    void RemoveCollider(Collider& c, bool endPairs) {
        auto it = colliders.find(&c);
        if (it == colliders.end()) return;
        ColliderProxy* p = it->second.get();
        // The Bullet parts go at once and don't wait for Reconcile, because the collider itself
        // may be about to disappear.
        Teardown(*p);
        c.proxy_ = nullptr;
        colliderOrder.erase(std::remove(colliderOrder.begin(), colliderOrder.end(), p), colliderOrder.end());
        // Takes the proxy out of the map but keeps it alive until this method returns, after the
        // exit handlers have run.
        std::unique_ptr<ColliderProxy> keep = std::move(it->second);
        colliders.erase(it);
        structureDirty = true;
        // Comes last, when the lists no longer name the collider, so handlers that add or remove
        // components meet a consistent state. The destructor passes false, as no handler should be
        // given a collider that is half destroyed.
        if (endPairs) EndPairsOf(c);
    }

    void AddBody(Rigidbody& rb) {
        if (bodies.count(&rb)) return;
        auto b = std::make_unique<BodyProxy>();
        b->owner = this;
        b->rb = &rb;
        rb.proxy_ = b.get();
        bodyOrder.push_back(b.get());
        bodies[&rb] = std::move(b);
        structureDirty = true;
    }

    void RemoveBody(Rigidbody& rb) {
        auto it = bodies.find(&rb);
        if (it == bodies.end()) return;
        BodyProxy* b = it->second.get();
        // Also saves the current velocity in the component, which gets it back if the body is
        // activated again.
        DestroyBody(*b);
        // Its colliders become whatever they are without it at the next reconcile.
        for (ColliderProxy* p : colliderOrder)
            if (p->attached == &rb) Teardown(*p);
        // The proxy may be erased only after the loop above, since Teardown still works on it
        // through p.body.
        rb.proxy_ = nullptr;
        bodyOrder.erase(std::remove(bodyOrder.begin(), bodyOrder.end(), b), bodyOrder.end());
        bodies.erase(it);
        structureDirty = true;
    }

    // ------------------------------------------------------------------ rays

    struct RayCallback : btCollisionWorld::RayResultCallback {
        Vector3 origin;
        LayerMask mask;
        bool hitTriggers = false;
        ColliderProxy* best = nullptr;
        btVector3 normal{0, 0, 0};

        // Lets every object through. Layers are checked per collider in addSingleResult, because
        // the colliders of one body may lie on different layers.
        bool needsCollision(btBroadphaseProxy*) const override { return true; }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btCollisionObject* obj = r.m_collisionObject;
            ColliderProxy* p = nullptr;
            if (obj->getUserIndex() == kUserCollider) {
                p = static_cast<ColliderProxy*>(obj->getUserPointer());
            } else if (obj->getUserIndex() == kUserBody) {
                auto* b = static_cast<BodyProxy*>(obj->getUserPointer());
                // For a compound, Bullet puts the child's index in the triangle field.
                int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
                if (child >= 0 && child < static_cast<int>(b->children.size())) p = b->children[child];
            }
            // Returning the unchanged fraction discards a hit without shortening the ray, so that
            // whatever lies behind it can still be found. The layer, trigger and inside tests
            // below do the same.
            if (!p || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            const Collider& c = *p->collider;
            if (!mask.Contains(c.gameObject().layer())) return m_closestHitFraction;
            if (c.isTrigger() && !hitTriggers) return m_closestHitFraction;
            Vector3 pos;
            Quaternion rot;
            physics::ShapePose(c, p->desc, pos, rot);
            // A ray that starts inside a box, sphere or capsule passes out of it unhindered. Mesh
            // shapes always answer false here and are left to the back-face filter set in Raycast.
            if (physics::ContainsPoint(p->desc, pos, rot, origin)) return m_closestHitFraction;
            best = p;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = obj;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    };
};

// ---------------------------------------------------------------------- component pieces that need Bullet

Collider::~Collider() {
    // The proxy pointer is null when the collider isn't registered or the module has gone first.
    if (proxy_) proxy_->owner->RemoveCollider(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Rigidbody::~Rigidbody() {
    if (proxy_) proxy_->owner->RemoveBody(*this);
}

namespace {
// A body that is simulated right now, after taking in any change of its settings made since the last step.
btRigidBody* LiveBody(Rigidbody& rb, BodyProxy* proxy) {
    if (!proxy) return nullptr;
    // Reconcile may replace or drop the simulated body, so proxy->body is read only afterwards.
    // The result is null for a kinematic body and for one without child shapes.
    if (proxy->builtKinematic != rb.isKinematic() || proxy->owner->structureDirty) proxy->owner->Reconcile();
    return proxy->body.get();
}
}  // namespace

Vector3 Rigidbody::velocity() const {
    // Bullet's value is the current one while the body is simulated. Otherwise the stored one
    // counts, which is also what DestroyBody saves and RebuildBody starts from.
    if (proxy_ && proxy_->body && !isKinematic_) return FromBt(proxy_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // If no simulated body exists yet, the value waits here until RebuildBody hands it over.
    velocity_ = v;
    if (btRigidBody* b = LiveBody(*this, proxy_)) {
        b->setLinearVelocity(ToBt(v));
        // A sleeping body would keep the new velocity without moving.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->body && !isKinematic_) return FromBt(proxy_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = LiveBody(*this, proxy_)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& v, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = LiveBody(*this, proxy_);
    if (mode == ForceMode::Impulse) {
        if (b) {
            b->applyCentralImpulse(ToBt(v));
            b->activate(true);
            velocity_ = FromBt(b->getLinearVelocity());
        } else {
            // An impulse changes the velocity by v / mass at once: 10 on a mass of 2 adds 5. The
            // lower limit on the mass is the same as in RebuildBody.
            velocity_ += v / std::max(mass_, 1e-4f);
        }
    } else if (b) {
        // A force only builds up here and takes effect over the next step; without a body it
        // collects in pendingForce_ until RebuildBody applies it.
        b->applyCentralForce(ToBt(v));
        b->activate(true);
    } else {
        pendingForce_ += v;
    }
}

// ---------------------------------------------------------------------- the module

PhysicsModule::PhysicsModule() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::OnSceneLoaded(World&) { impl_->unloading = false; }

void PhysicsModule::OnSceneUnloading(World&) {
    // Objects of the old scene go next: their pairs end without handlers running in a half-destroyed scene.
    impl_->unloading = true;
    // With no pairs left, the colliders removed during the unload have nothing to end, and queued
    // events of the old scene can't reach the next one.
    impl_->touching.clear();
    impl_->entered.clear();
    impl_->events.clear();
    // A scene that doesn't name this setting thus starts with false and doesn't inherit the value
    // of the scene before.
    raysHitTriggers_ = false;
}

void PhysicsModule::OnComponentActive(Component& c, bool active) {
    // A FirstPersonController is a Collider too and takes this branch.
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (active) impl_->AddCollider(*col);
        else impl_->RemoveCollider(*col, true);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        if (active) impl_->AddBody(*rb);
        else impl_->RemoveBody(*rb);
    }
}

void PhysicsModule::SyncTransforms() {
    // Goes first, so that SyncPoses finds newly built objects already in place and has only real
    // moves to push.
    impl_->Reconcile();
    impl_->SyncPoses();
}

void PhysicsModule::OnFixedStep(World&, float dt) {
    Impl& m = *impl_;
    m.unloading = false;
    SyncTransforms();
    for (ColliderProxy* p : m.colliderOrder)
        if (p->role == Role::Character)
            p->character->setWalkDirection(ToBt(static_cast<FirstPersonController*>(p->collider)->walkVelocity_ * dt));
    // A maximum of 0 substeps makes Bullet take a single step of exactly dt, with no time carried
    // over or interpolated.
    m.world.stepSimulation(dt, 0);
    m.WriteBack();
    // Triggers and other parts attached to moved bodies or characters still stand at their old
    // poses; this brings them along before the overlaps are tested.
    m.SyncPoses();
    m.DetectTriggers();
}

// Handlers run here and not during the step, so they can add or remove colliders while no
// simulation or detection loop is running.
void PhysicsModule::OnAfterPhysics(World&) { impl_->DispatchEvents(); }

bool PhysicsModule::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                            RaycastHit& hit) {
    Impl& m = *impl_;
    // A ray may be cast between steps, so components that came or went and objects that were moved
    // are taken in first.
    m.EnsureCurrent();
    m.SyncPoses();
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well; a zero direction and a distance of
    // zero or less simply hit nothing.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    Vector3 dir = direction / len;
    // The cap gives Bullet a finite end point even when the caller passes infinity.
    float reach = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    Impl::RayCallback cb;
    cb.origin = origin;
    cb.mask = layerMask;
    cb.hitTriggers = raysHitTriggers_;
    // Rays pass through the back of mesh triangles, which is how one that starts inside a mesh
    // gets out.
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    m.world.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit = RaycastHit{};
    hit.collider = cb.best->collider;
    hit.gameObject = &hit.collider->gameObject();
    hit.rigidbody = hit.collider->attachedRigidbody();
    // The fraction refers to the capped length, not to maxDistance: 0.25 with a reach of 100 gives
    // 25.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    // Guards against dividing by zero; a hit without a usable normal reports the zero vector.
    hit.normal = glm::length(FromBt(cb.normal)) > 0 ? glm::normalize(FromBt(cb.normal)) : Vector3(0);
    return true;
}

std::size_t PhysicsModule::colliderCount() const { return impl_->colliderOrder.size(); }

// ---------------------------------------------------------------------- free functions

namespace {
// Null when there is no current world or it has no physics module; the functions below then report
// no hit or false, or do nothing.
PhysicsModule* CurrentPhysics() {
    World* w = World::Current();
    return w ? w->GetModule<PhysicsModule>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit) {
    PhysicsModule* m = CurrentPhysics();
    return m && m->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::raysHitTriggers() {
    PhysicsModule* m = CurrentPhysics();
    return m && m->raysHitTriggers();
}

void Physics::SetRaysHitTriggers(bool on) {
    if (PhysicsModule* m = CurrentPhysics()) m->SetRaysHitTriggers(on);
}

}  // namespace gw
