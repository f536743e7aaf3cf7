#include "engine/video/VideoModule.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace gw {

VideoModule* VideoModule::Current() {
    World* w = World::Current();
    return w ? w->GetModule<VideoModule>() : nullptr;
}

void VideoModule::Track(VideoPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.emplace_back(&player);
}

void VideoModule::OnLateFrame(World& world) {
    const double dt = world.unscaledDeltaTime();
    // A copy: moving a player on may stop it, and nothing here starts one, but a player's owner could.
    const std::vector<Ref<VideoPlayer>> players = players_;
    for (const auto& p : players)
        if (p && p->isPlaying()) p->Advance(dt);
    std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p || !p->isPlaying(); });
}

void RegisterVideoComponents(ComponentRegistry& r) { r.Add<VideoPlayer>(); }

void InstallVideoModule(World& world) { world.AddModule(std::make_unique<VideoModule>()); }

}  // namespace gw
