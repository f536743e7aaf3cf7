#pragma once
// Advances every active, enabled Animator once per frame (frame phase 7) on scaled game time.
#include "engine/core/World.h"
#include "platform/Animation.h"

#include <vector>

namespace gw {

class ComponentRegistry;

class AnimationModule final : public EngineModule {
public:
    void OnComponentActive(Component& c, bool active) override;
    void OnLateFrame(World& world) override;

private:
    std::vector<Ref<Animator>> active_;  // in activation order
};

void RegisterAnimationComponents(ComponentRegistry& r);
void InstallAnimationModule(World& world);

}  // namespace gw
