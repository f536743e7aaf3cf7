#pragma once
// The video module: moves every playing VideoPlayer on by the frame's real time, in the late phase of the frame
// (after Update and the timed sequences, so a Play, Pause or Stop made by a button or a script this frame is
// already in effect), and before the renderer draws the frame.
#include "engine/core/World.h"
#include "platform/Ref.h"
#include "platform/Video.h"

#include <vector>

namespace gw {

class ComponentRegistry;

class VideoModule final : public EngineModule {
public:
    /// The module of the current world, or null.
    static VideoModule* Current();

    /// A player that started playing; it is moved on every frame until it stops playing.
    void Track(VideoPlayer& player);
    std::size_t trackedCount() const { return players_.size(); }

    void OnLateFrame(World& world) override;

private:
    std::vector<Ref<VideoPlayer>> players_;
};

void RegisterVideoComponents(ComponentRegistry& r);
void InstallVideoModule(World& world);

}  // namespace gw
