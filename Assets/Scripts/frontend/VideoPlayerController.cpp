#include "VideoPlayerController.h"

#include "platform/SystemServices.h"

namespace gw {

void VideoPlayerController::Reflect(Reflector& r) {
    r.Field("videoPlayer", videoPlayer);
    r.Field("videoName", videoName);
    r.Operation("PlayVideo", [this] { PlayVideo(); });
    r.Operation("PauseVideo", [this] { PauseVideo(); });
    r.Operation("StopVideo", [this] { StopVideo(); });
}

void VideoPlayerController::Start() {
    if (!videoPlayer) return;
    // The folder and the name joined by one separator (none added when the folder already ends in one).
    std::string source = SystemServices::Current().streamingAssetsPath();
    if (!source.empty() && source.back() != '/') source += '/';
    source += videoName;
    videoPlayer->SetUrl(source);
    videoPlayer->Play();
}

void VideoPlayerController::PlayVideo() {
    if (videoPlayer) videoPlayer->Play();
}

void VideoPlayerController::PauseVideo() {
    if (videoPlayer) videoPlayer->Pause();
}

void VideoPlayerController::StopVideo() {
    if (videoPlayer) videoPlayer->Stop();
}

}  // namespace gw
