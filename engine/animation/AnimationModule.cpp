/*
 * Keeps a list of active Animators and advances each by the world's delta time late in the frame.
 * Activation callbacks add and remove entries, and OnLateFrame drops those whose component is
 * gone.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace gw {

void AnimationModule::OnComponentActive(Component& c, bool active) {
    auto* a = dynamic_cast<Animator*>(&c);
    if (!a) return;
    // Looking first keeps each animator listed once, even if it is reported active twice.
    auto it = std::find_if(active_.begin(), active_.end(), [a](const Ref<Animator>& r) { return r.Get() == a; });
    if (active && it == active_.end()) active_.emplace_back(a);
    if (!active && it != active_.end()) active_.erase(it);
}

void AnimationModule::OnLateFrame(World& world) {
    std::erase_if(active_, [](const Ref<Animator>& r) { return !r; });
    // A pose write never switches components, but a copy keeps this safe if one ever does.
    std::vector<Ref<Animator>> list = active_;
    const float dt = world.deltaTime();
    // Checked again here, since an earlier animator's update may have disabled or destroyed this
    // one.
    for (auto& r : list)
        if (Animator* a = r.Get(); a && a->isActiveAndEnabled()) a->Update(dt);
}

void RegisterAnimationComponents(ComponentRegistry& r) { r.Add<Animator>(); }

void InstallAnimationModule(World& world) { world.AddModule(std::make_unique<AnimationModule>()); }

}  // namespace gw
