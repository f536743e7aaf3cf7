#pragma once
// A small shop floor for the player's interaction rules: a floor tagged "Floor", the player rig with its
// first-person controller, view and hand anchor, and an object outside the rig carrying PlayerRaycast. Things to
// look at are boxes made with Thing(); the tests aim the view at them with TestWorld::AimAt.
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "platform/Physics.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerController.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gw::testing {

/// Each axis within `eps`.
inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

enum class Body { None, Dynamic, Kinematic };

struct PlayerRig {
    /// Built but not started: set further fields, then Begin().
    explicit PlayerRig(TestWorld& tw, DeviceKind device = DeviceKind::Desktop) : tw(tw) {
        PlatformLayer::Current().SetDeviceKind(device);
        floor = &tw.LayNavFloor(Vector3(0, 0, 0), Vector3(40, 0.2f, 40));
        floor->SetName("Floor");
        floor->SetTag("Floor");

        rig = &tw.Create("PlayerRig");
        view = &tw.Create("View", rig);
        view->SetLocalPosition(Vector3(0, 1.6f, 0));
        hand = &tw.Create("Hand", view);
        hand->SetLocalPosition(Vector3(0.3f, -0.3f, 0.5f));
        controller = &tw.Add<FirstPersonController>(*rig);
        controller->view = view;
        controller->maxPitch = 90;  // lets a test look straight down

        host = &tw.Create("Interaction");
        player = &tw.Add<PlayerRaycast>(*host);
        player->raycastObject = view;
        player->player = rig;
        player->takePosition = hand;
        player->raycastLayer = LayerMask{};
    }

    /// The first frame: PlayerRaycast starts.
    void Begin() { tw.Step(); }

    /// A box of edge `size` at `position`, tagged `tag`, with a collider and the given body.
    GameObject& Thing(const std::string& name, const std::string& tag, const Vector3& position,
                      Body body = Body::None, float size = 0.5f, GameObject* parent = nullptr) {
        GameObject& o = tw.Create(name, parent);
        o.SetTag(tag);
        o.SetPosition(position);
        tw.Add<BoxCollider>(o).SetSize(Vector3(size, size, size));
        if (body != Body::None) tw.Add<Rigidbody>(o).SetIsKinematic(body == Body::Kinematic);
        return o;
    }
    /// A thing standing on the floor 1.5 ahead of the player, where the tests look.
    GameObject& Ahead(const std::string& name, const std::string& tag, Body body = Body::None) {
        return Thing(name, tag, Vector3(0, 0.25f, 1.5f), body);
    }

    /// Looks at `target` and runs the next frame, in which the look-ray step sees it.
    void Look(const GameObject& target) {
        tw.AimAt(target);
        tw.Step();
    }
    /// Looks at nothing (the sky) for one frame.
    void LookAway() {
        tw.AimAt(Vector3(0, 30, 5));
        tw.Step();
    }
    /// Looks at `target` and presses E in that frame.
    void Use(const GameObject& target) {
        tw.AimAt(target);
        tw.PressKey(Key::E);
        tw.Step();
    }
    void Drop() {
        tw.PressKey(Key::Q);
        tw.Step();
    }

    TestWorld& tw;
    GameObject* floor = nullptr;
    GameObject* rig = nullptr;
    GameObject* view = nullptr;
    GameObject* hand = nullptr;
    GameObject* host = nullptr;
    FirstPersonController* controller = nullptr;
    PlayerRaycast* player = nullptr;
};

/// A one-object template tagged `tag`, made in code.
inline PrefabRef MakeTagTemplate(const std::string& name, const std::string& tag) {
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    return PrefabRef(std::make_shared<Prefab>(std::move(root), name));
}

}  // namespace gw::testing
