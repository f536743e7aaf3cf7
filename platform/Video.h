#pragma once
// Video playback: a player decodes a video file and draws its frames into a UI image. Videos run in real time, as
// sounds do: a paused game (time scale 0) does not hold a film back, and headless runs advance it by their fixed
// step. A file that is missing or cannot be read plays nothing and is reported in one warning line.
#include "platform/Component.h"
#include "platform/Reflect.h"
#include "platform/Ref.h"
#include "platform/UI.h"

#include <memory>
#include <string>

namespace gw {

/// Plays one video file into `targetImage`. While it has a frame to show, the image shows it in place of its own
/// sprite (tinted by the image's colour as any sprite is); Stop gives the image its own sprite back.
///
/// States: stopped (no file open, nothing shown), playing, paused (the frame shown stays), and finished (a video
/// that does not loop has run out: its last frame stays, `isPlaying` is false). Play starts from the beginning
/// when stopped or finished and goes on from the frame shown when paused. Switching the player off stops it.
class VideoPlayer : public Component {
    GW_COMPONENT(VideoPlayer)
public:
    VideoPlayer();
    ~VideoPlayer() override;
    void Reflect(Reflector& r) override;
    void OnDisable() override;

    /// The file played: a path as it stands (relative ones from the working folder).
    const std::string& url() const { return url_; }
    /// A different file stops what is playing.
    void SetUrl(const std::string& path);
    /// The UI image the frames are drawn into; unset: the video is decoded but shown nowhere.
    const Ref<Image>& targetImage() const { return targetImage_; }
    void SetTargetImage(const Ref<Image>& image);
    /// At the end the video starts again from its first frame instead of finishing.
    bool isLooping() const { return isLooping_; }
    void SetLooping(bool on) { isLooping_ = on; }

    /// Opens the file if need be and shows its first frame at once. A player that is already playing goes on;
    /// one that is not active and enabled plays nothing (warning).
    void Play();
    /// Holds the frame shown; Play goes on from it. Nothing happens unless it is playing.
    void Pause();
    /// Ends playback, closes the file and gives the image its own sprite back.
    void Stop();

    bool isPlaying() const { return playing_; }
    /// Seconds of the video played so far (back to 0 at Stop and at each loop).
    double time() const { return clock_; }
    /// Index of the frame shown (0 is the first); -1 while nothing is shown.
    long frame() const { return frame_; }
    /// Frames in the file as it states them; 0 while no file is open or when the file does not say.
    long frameCount() const;
    /// Frames per second of the open file; 0 while none is open.
    double frameRate() const;
    /// The picture the frames are drawn into (its pixels change as the video plays); empty while stopped.
    const SpriteRef& texture() const { return texture_; }

    /// Moves the video on by `seconds` of real time (the video module calls it once per frame while playing).
    void Advance(double seconds);

private:
    struct Playback;
    bool Open();
    void ShowDue();
    void Present();
    void RestoreImage();

    std::string url_;
    Ref<Image> targetImage_;
    bool isLooping_ = false;

    std::unique_ptr<Playback> playback_;  // the open file; null while stopped
    bool playing_ = false;
    bool finished_ = false;
    double clock_ = 0;
    long frame_ = -1;
    SpriteRef texture_;
    Ref<Image> shownOn_;  // the image now showing `texture_`, and the sprite it had before
    SpriteRef imageSprite_;
    bool unplayable_ = false;  // `url_` was reported as unplayable: not tried (nor reported) again
};

}  // namespace gw
