#pragma once
// A straight drive for the hostile car, built in code: a walkable floor 40 x 40 round the origin, the player at
// (0, 0, 10) on a kinematic body, the car parked (switched off) at (0, 0, -10), its black screen, death panel and
// kick sound, a locked visitor queue with three switched-off visitors, and the car-threat zone round the player's
// spot with an alarm, a signal and two lights. Doors made with AddDoor stand across the drive at z = 0, hinged at
// x = -1, so that an open one leaves the middle of the drive free.
#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/visitors/AiCar.h"
#include "Assets/Scripts/visitors/HorrorCarTrigger.h"
#include "platform/Audio.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::test {

inline AudioSource& AddCarSound(TestWorld& tw, GameObject& o, const std::string& clipName) {
    auto& source = tw.Add<AudioSource>(o);
    source.SetClip(AudioClipRef(AudioClip::Create(clipName, 30.0f)));
    return source;
}

class CarScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// With `existingPlayer` (a player rig that has laid its own 40 x 40 walkable floor) no floor or player is made.
    explicit CarScene(TestWorld& t, GameObject* existingPlayer = nullptr) : tw(t) {
        if (existingPlayer) {
            player = existingPlayer;
        } else {
            tw.LayNavFloor(Vector3(0, 0, 0), Vector3(40, 0.2f, 40));
            player = &tw.Create("Player");
            player->SetTag("Player");
            player->SetPosition(Vector3(0, 0, 10));
            auto& playerBox = tw.Add<BoxCollider>(*player);
            playerBox.SetSize(Vector3(0.6f, 1.8f, 0.6f));
            playerBox.SetCenter(Vector3(0, 0.9f, 0));
            tw.Add<Rigidbody>(*player).SetIsKinematic(true);
        }
        tw.RebuildNavMesh();

        GameObject& ui = tw.Create("UI");
        blackScreen = &tw.Create("BlackScreen", &ui);
        deathPanel = &tw.Create("DeathPanel", &ui);
        kickSound = &tw.Create("KickSound");

        GameObject& progress = tw.Create("Progress");
        queue = &tw.Add<BuyerSystems>(progress);
        for (int i = 0; i < 3; ++i) {
            GameObject& v = tw.Create("Visitor" + std::to_string(i), &progress);
            v.SetActive(false);
            visitors.push_back(&v);
            queue->buyers.emplace_back(&v);
        }
        queue->isLockNextBuyer = true;  // as the served-visitor counter leaves it

        carObject = &tw.Create("Car");
        carObject->SetTag("Ai");
        carObject->SetPosition(Vector3(0, 0, -10));
        auto& carBox = tw.Add<BoxCollider>(*carObject);
        carBox.SetSize(Vector3(1, 1, 1));
        carBox.SetCenter(Vector3(0, 0.5f, 0));
        tw.Add<Rigidbody>(*carObject).SetIsKinematic(true);
        agent = &tw.Add<NavMeshAgent>(*carObject);
        agent->SetSpeed(4);
        agent->SetAcceleration(40);
        agent->SetAngularSpeed(720);
        car = &tw.Add<AiCar>(*carObject);
        car->player = player;
        car->blackScreen = blackScreen;
        car->deathPanel = deathPanel;
        car->kickSound = kickSound;
        car->buyerSystems = queue;
        carObject->SetActive(false);

        zone = &tw.Create("HorrorZone");
        zone->SetPosition(Vector3(0, 1, 14));
        auto& zoneBox = tw.Add<BoxCollider>(*zone);
        zoneBox.SetSize(Vector3(4, 2, 2));
        zoneBox.SetIsTrigger(true);
        trigger = &tw.Add<HorrorCarTrigger>(*zone);
        alarm = &AddCarSound(tw, tw.Create("Alarm", zone), "alarm");
        signal = &AddCarSound(tw, tw.Create("Signal", zone), "signal");
        for (int i = 0; i < 2; ++i) {
            Light& light = tw.Add<Light>(tw.Create("Lamp" + std::to_string(i)));
            lights.push_back(&light);
        }
        trigger->ai = carObject;
        trigger->horrorCarSound = alarm;
        trigger->signalAudioSource = signal;
        for (Light* light : lights) trigger->lights.emplace_back(light);
        zone->SetActive(false);
        car->horrorCarTrigger = trigger;

        tw.Step();
    }

    /// A door across the drive at z, hinged at x = -1, with `planks` planks in as many slots. Started at once.
    DoorScripts& AddDoor(float z, int planks) { return AddDoorAt(Vector3(-1, 0, z), 0, planks, Vector3(1, 1.25f, 0)); }

    /// A door 2 wide and 2.5 high whose origin (its hinge) stands at `at`, turned by `yaw` degrees, its panel's
    /// centre at `panelCentre` in the door's frame. Started at once, so its shut pose is the one given here.
    DoorScripts& AddDoorAt(const Vector3& at, float yaw, int planks, const Vector3& panelCentre) {
        GameObject& door = tw.Create("Door");
        door.SetTag("Door");
        door.SetPosition(at);
        door.SetEulerAngles(Vector3(0, yaw, 0));
        auto& box = tw.Add<BoxCollider>(door);
        box.SetSize(Vector3(2, 2.5f, 0.2f));
        box.SetCenter(panelCentre);
        auto& d = tw.Add<DoorScripts>(door);
        d.openCloseDoor = &AddCarSound(tw, door, "dooropen");
        d.openDoor = AudioClipRef(AudioClip::Create("dooropen", 1.0f));
        d.closeDoor = AudioClipRef(AudioClip::Create("doorclose", 1.0f));
        d.woodCrash = AudioClipRef(AudioClip::Create("woodcrash", 0.5f));
        for (int i = 0; i < planks; ++i) {
            GameObject& slot = tw.Create("Slot" + std::to_string(i), &door);
            slot.SetTag("WoodInstall");
            slot.SetLocalPosition(panelCentre + Vector3(0, 0.6f * static_cast<float>(i) - 0.6f, -0.2f));
            tw.Create("Plank", &slot).SetTag("Wood");
            d.woodInstallMeshes.emplace_back(&slot);
        }
        d.installedWoodCount = planks;
        d.doorLocked = planks > 0;
        tw.Step();
        return d;
    }

    /// Switches the car on as the threat zone does; its start-up runs in the next frame.
    void Release() {
        carObject->SetActive(true);
        tw.Step();
    }

    /// Steps frames until `done()` holds or `seconds` of game time have passed; returns whether it held.
    template <class F>
    bool StepUntil(F done, double seconds = 30) {
        double end = tw.world().time() + seconds;
        while (!done()) {
            if (tw.world().time() >= end) return false;
            tw.Step();
        }
        return true;
    }

    double Now() const { return tw.world().time(); }
    float CarDistanceTo(const Vector3& p) const { return Math::Distance(carObject->position(), p); }
    int Planks(const DoorScripts& d) const { return d.installedWoodCount; }

    TestWorld& tw;
    GameObject* player = nullptr;
    GameObject* blackScreen = nullptr;
    GameObject* deathPanel = nullptr;
    GameObject* kickSound = nullptr;
    BuyerSystems* queue = nullptr;
    std::vector<GameObject*> visitors;
    GameObject* carObject = nullptr;
    NavMeshAgent* agent = nullptr;
    AiCar* car = nullptr;
    GameObject* zone = nullptr;
    HorrorCarTrigger* trigger = nullptr;
    AudioSource* alarm = nullptr;
    AudioSource* signal = nullptr;
    std::vector<Light*> lights;
};

/// A template (not in any scene) with one object of that name and tag, scaled as given.
inline PrefabRef CarRemainsTemplate(const std::string& name, const std::string& tag, const Vector3& scale) {
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    root->SetLocalScale(scale);
    return PrefabRef(std::make_shared<Prefab>(std::move(root), name));
}

}  // namespace gw::test
