#pragma once
// Targets and templates shared by the pistol, trap and bomb tests: visitors and cars as the shot ray and the
// trigger volumes meet them.
#include "Assets/Scripts/visitors/AiCar.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>

namespace gw::testing {

enum class TargetKind { Visitor, Car, BareAi, UntaggedVisitor, Player };

/// A 1 x 2 x 1 box on a kinematic body (so trigger volumes report it). A visitor carries a switched-off Enemy, so
/// that it stands still and only its death runs.
inline GameObject& MakeTarget(TestWorld& tw, const std::string& name, const Vector3& position,
                              TargetKind kind = TargetKind::Visitor) {
    GameObject& o = tw.Create(name);
    o.SetPosition(position);
    o.SetTag(kind == TargetKind::UntaggedVisitor ? "Untagged" : kind == TargetKind::Player ? "Player" : "Ai");
    auto& box = tw.Add<BoxCollider>(o);
    box.SetSize(Vector3(1, 2, 1));
    tw.Add<Rigidbody>(o).SetIsKinematic(true);
    if (kind == TargetKind::Visitor || kind == TargetKind::UntaggedVisitor)
        tw.Add<Enemy>(o).SetEnabled(false);
    if (kind == TargetKind::Car) tw.Add<AiCar>(o).SetEnabled(false);
    return o;
}

/// A one-object template tagged `tag`, made in code.
inline PrefabRef MakeTemplate(const std::string& name, const std::string& tag) {
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    return PrefabRef(std::make_shared<Prefab>(std::move(root), name));
}

}  // namespace gw::testing
