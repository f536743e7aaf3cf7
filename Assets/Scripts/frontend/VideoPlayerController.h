#pragma once
// Plays a video that ships in the read-only data folder: it starts on its own when its object starts, and buttons
// play, pause and stop it.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Video.h"

#include <string>

namespace gw {

class VideoPlayerController : public Behaviour {
    GW_COMPONENT(VideoPlayerController)
public:
    void Reflect(Reflector& r) override;
    /// Points the player at the data folder's `videoName` and plays it.
    void Start() override;

    void PlayVideo();
    void PauseVideo();
    void StopVideo();

    /// The player that shows the file.
    Ref<VideoPlayer> videoPlayer;
    /// The file's name inside the read-only data folder.
    std::string videoName;
};

}  // namespace gw
