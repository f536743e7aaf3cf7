#pragma once
// One video file opened for reading with libavformat/libavcodec: frames come out in presentation order, one ahead
// of the one shown, and the shown one is converted to RGBA (rows top first) with libswscale only when asked, so
// frames passed over while catching up are never converted. Only the first video stream is read; audio and other
// streams are skipped. The libav types stay inside the .cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class VideoDecoder {
public:
    /// Opens `path` and its first video stream; null with `error` saying why (no file, not a video, no decoder).
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    /// Frames per second (the stream's average rate; 25 when the file does not say).
    double frameRate() const { return frameRate_; }
    /// Frames in the stream as the file states it (or as its duration implies); 0 when unknown.
    long frameCount() const { return frameCount_; }

    /// The presentation time of the next frame, in seconds from the stream's first frame; decodes it when it has
    /// not been yet. False at the end of the stream (a read or decode error ends the stream too).
    bool PeekNext(double& seconds);
    /// Makes the peeked frame the current one. Call only after PeekNext returned true.
    void TakeNext();
    /// Presentation time of the current frame (seconds); meaningless before the first TakeNext.
    double currentTime() const { return currentTime_; }
    /// Converts the current frame to RGBA (rows top first, alpha 255) into `rgba`, resized to its width × height
    /// × 4 bytes; false (nothing written) when there is no current frame.
    bool ConvertCurrent(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// Back to the first frame: the next PeekNext gives it again. False when the file cannot be read again.
    bool Rewind();

private:
    struct Av;
    VideoDecoder();
    bool DecodeOne();

    std::unique_ptr<Av> av_;
    double frameRate_ = 25;
    long frameCount_ = 0;
    double currentTime_ = 0;
    double nextTime_ = 0;
    double lastDecoded_ = -1;  // time of the last frame out of the decoder; -1 before the first
    bool hasNext_ = false;
    bool ended_ = false;
    bool flushing_ = false;
};

}  // namespace gw
