/*
 * Plays a video file into a sprite and shows that sprite on a target Image. Play opens or rewinds
 * the decoder; Advance then moves clock_ on, and ShowDue takes the frames that are due and has
 * Present show the last of them. The decoder, clock_, frame_ and texture_ belong together: Stop
 * drops them all at once and hands the image its earlier sprite back.
 */
#include "platform/Video.h"

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoModule.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace gw {

namespace {
constexpr const char* kSource = "VideoPlayer";
// Frame times are sums of frame steps: a frame due "now" must not wait a frame for a rounding error.
constexpr double kEpsilon = 1e-6;
}  // namespace

struct VideoPlayer::Playback {
    std::unique_ptr<VideoDecoder> decoder;
    std::vector<std::uint8_t> scratch;  // the next frame's pixels, swapped with the texture's
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Reflect(Reflector& r) {
    r.Field("url", url_);
    r.Field("targetImage", targetImage_);
    r.Field("isLooping", isLooping_);
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::SetUrl(const std::string& path) {
    // Setting the same path again changes nothing, so a file marked unplayable stays so until a
    // different path is given.
    if (path == url_) return;
    Stop();
    url_ = path;
    unplayable_ = false;
}

void VideoPlayer::SetTargetImage(const Ref<Image>& image) {
    if (image.Get() == targetImage_.Get()) return;
    RestoreImage();
    targetImage_ = image;
    if (texture_ && frame_ >= 0) Present();
}

long VideoPlayer::frameCount() const { return playback_ ? playback_->decoder->frameCount() : 0; }
double VideoPlayer::frameRate() const { return playback_ ? playback_->decoder->frameRate() : 0; }

bool VideoPlayer::Open() {
    if (unplayable_) return false;
    std::string error;
    std::unique_ptr<VideoDecoder> decoder;
    if (url_.empty())
        error = "no file is set";
    else if (std::error_code ec; std::filesystem::is_directory(url_, ec))
        error = "it is a folder";
    else
        decoder = VideoDecoder::Open(url_, error);
    double first = 0;
    // The peek proves that there is a frame without using it up, so ShowDue still gets this frame
    // first.
    if (decoder && !decoder->PeekNext(first)) {
        error = "the file has no frames";
        decoder.reset();
    }
    if (!decoder) {
        // Remembered so that repeated Play calls on the same file fail at once, without another
        // warning.
        unplayable_ = true;
        Log::Warning(kSource, gameObject().Path() + ": cannot play '" + url_ + "': " + error);
        return false;
    }
    playback_ = std::make_unique<Playback>();
    playback_->decoder = std::move(decoder);
    return true;
}

void VideoPlayer::Play() {
    if (playing_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(kSource, gameObject().Path() + ": cannot play a player that is not active");
        return;
    }
    // With no playback the file is opened, a finished one is rewound, and a paused one falls
    // through and resumes with its clock_ and frame_ kept.
    if (!playback_) {
        if (!Open()) return;
        clock_ = 0;
        frame_ = -1;
    } else if (finished_) {
        if (!playback_->decoder->Rewind()) {
            Log::Warning(kSource, gameObject().Path() + ": cannot play '" + url_ + "' again: it cannot be re-read");
            Stop();
            unplayable_ = true;
            return;
        }
        clock_ = 0;
        frame_ = -1;
    }
    finished_ = false;
    playing_ = true;
    ShowDue();
    if (playing_)
        if (VideoModule* m = VideoModule::Current()) m->Track(*this);
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    finished_ = false;
    playback_.reset();
    clock_ = 0;
    frame_ = -1;
    // Must come before texture_ is cleared: RestoreImage recognises the player's own sprite by
    // comparing the image's with texture_.
    RestoreImage();
    texture_.Clear();
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || seconds <= 0) return;
    clock_ += seconds;
    ShowDue();
}

// Takes every frame whose time has come (converting only the last of them), and handles the end of the file.
void VideoPlayer::ShowDue() {
    if (!playback_) return;
    VideoDecoder& d = *playback_->decoder;
    bool changed = false;
    bool justRewound = false;
    for (;;) {
        double next = 0;
        if (d.PeekNext(next)) {
            if (next > clock_ + kEpsilon) break;
            d.TakeNext();
            frame_ = std::lround(d.currentTime() * d.frameRate());
            changed = true;
            justRewound = false;
            continue;
        }
        // No frame is left: the last one is shown for its own duration, then the video ends or starts again.
        const double end = frame_ >= 0 ? d.currentTime() + 1 / d.frameRate() : 0;
        if (clock_ + kEpsilon < end) break;
        // A second rewind needs a frame taken since the first, so a file that gives nothing after
        // rewinding cannot keep this loop spinning.
        if (isLooping_ && !justRewound && d.Rewind()) {
            // Time past the end carries over into the next round. Three frames at 25 per second
            // stand at 0, 0.04 and 0.08, so end is 0.12; a clock_ of 0.13 becomes 0.01, the frame
            // at 0 is taken and the one at 0.04 waits.
            clock_ = std::max(0.0, clock_ - end);
            justRewound = true;
            continue;
        }
        playing_ = false;
        finished_ = true;
        break;
    }
    if (changed) Present();
}

void VideoPlayer::Present() {
    VideoDecoder& d = *playback_->decoder;
    std::vector<std::uint8_t>& pixels = playback_->scratch;
    int w = 0, h = 0;
    if (!d.ConvertCurrent(pixels, w, h)) return;
    if (!texture_ || texture_->width() != w || texture_->height() != h)
        texture_.Set(Sprite::Create(std::filesystem::path(url_).stem().string(), w, h));
    texture_->SwapPixels(pixels);

    Image* image = targetImage_.Get();
    if (!image) return;
    if (shownOn_.Get() != image) {
        // RestoreImage clears imageSprite_, so the new image's own sprite is saved after it and
        // before SetSprite replaces it.
        RestoreImage();
        shownOn_ = image;
        imageSprite_ = image->sprite();
    }
    if (image->sprite().Get() != texture_.Get()) image->SetSprite(texture_);
}

// The image gets back the sprite it had, unless something else has given it another one meanwhile.
void VideoPlayer::RestoreImage() {
    if (Image* image = shownOn_.Get(); image && texture_ && image->sprite().Get() == texture_.Get())
        image->SetSprite(imageSprite_);
    shownOn_ = nullptr;
    imageSprite_.Clear();
}

}  // namespace gw
