// The fixture's physics, navigation and player-rig helpers.
#include "tests/support/TestWorld.h"

#include "engine/navigation/NavigationModule.h"
#include "engine/physics/ColliderGeometry.h"
#include "platform/Physics.h"
#include "platform/PlayerController.h"

#include <gtest/gtest.h>

namespace gw {

void TestWorld::AimAt(const Vector3& point) {
    FirstPersonController* fpc = nullptr;
    world_->ForEachObject([&](GameObject& o) {
        // The walk cannot be cut short, so the null check keeps the first active controller in
        // scene order when there are several.
        if (!fpc && o.activeInHierarchy()) fpc = o.GetComponent<FirstPersonController>();
    });
    if (!fpc) {
        ADD_FAILURE() << "AimAt: the scene has no active FirstPersonController";
        return;
    }
    fpc->LookAtPoint(point);
}

void TestWorld::AimAt(const GameObject& target) {
    for (auto& c : target.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        // A controller that is itself a collider is passed over, so a target carrying one is aimed
        // at by its next usable collider or by its position.
        if (!col || dynamic_cast<FirstPersonController*>(col)) continue;
        physics::ShapeDesc d;
        // A collider that yields no shape does not end the search; the next one is tried.
        if (!physics::DescribeShape(*col, d)) continue;
        Vector3 pos;
        Quaternion rot;
        physics::ShapePose(*col, d, pos, rot);
        AimAt(pos);
        return;
    }
    AimAt(target.position());
}

GameObject& TestWorld::LayNavFloor(const Vector3& center, const Vector3& size) {
    GameObject& floor = Create("NavFloor");
    // The box is centred on its object, so it sits half its thickness lower: centre y 0 and
    // thickness 0.2 give a position of y -0.1 and a top at 0.
    floor.SetPosition(center - Vector3(0, size.y * 0.5f, 0));
    auto& box = Add<BoxCollider>(floor);
    box.SetSize(size);
    box.SetNavigationStatic(true);
    return floor;
}

void TestWorld::RebuildNavMesh() {
    auto* nav = world_->GetModule<NavigationModule>();
    // ASSERT_NE returns from this function, so a missing module is not dereferenced below.
    ASSERT_NE(nav, nullptr) << "the world has no navigation module";
    EXPECT_TRUE(nav->Rebuild(*world_)) << "no walkable surface came out of the navigationStatic colliders";
}

}  // namespace gw
