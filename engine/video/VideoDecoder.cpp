/*
 * Decodes the video stream of a file through libav and turns single frames into RGBA pixels. Open
 * prepares the file, the decoder and two frames; PeekNext decodes one frame ahead and reports its
 * time, TakeNext makes that frame the current one, and ConvertCurrent writes its pixels out. The
 * caller can therefore see when the next frame is due while the current one is still available.
 * Rewind goes back to the start and clears the look-ahead state.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// libav reports damaged files on stderr by itself; the player says what went wrong in one line of its own.
void QuietLibav() {
    // The static initialiser runs once however many files are opened; the log level is global to
    // libav.
    static const bool done = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)done;
}

// The YUVJ formats imply full range by themselves; other formats count as full range only when the
// frame is tagged so. Taking one for the other shifts black and white, since limited range puts
// 8-bit black at 16 instead of 0.
bool FullRange(const AVFrame& f) {
    switch (f.format) {
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_YUVJ440P:
        case AV_PIX_FMT_YUVJ411P: return true;
        default: return f.color_range == AVCOL_RANGE_JPEG;
    }
}

}  // namespace

// Owns the raw libav objects. All pointers start null and the free functions accept null, so Open
// may return at any step and leave the cleanup to the destructor.
struct VideoDecoder::Av {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* current = nullptr;
    AVFrame* next = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    // Seconds per time stamp unit: with 1/90000, a difference of 180000 is 2 seconds.
    double timeBase = 0;
    std::int64_t startPts = 0;

    ~Av() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&next);
        av_frame_free(&current);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() : av_(std::make_unique<Av>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
    QuietLibav();
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    Av& av = *d->av_;
    // When opening fails, libav frees the context and nulls the pointer, so the destructor does
    // not close it twice.
    if (const int rc = avformat_open_input(&av.format, path.c_str(), nullptr, nullptr); rc < 0) {
        error = AvError(rc);
        return nullptr;
    }
    if (const int rc = avformat_find_stream_info(av.format, nullptr); rc < 0) {
        error = "not a readable video file (" + AvError(rc) + ")";
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    // Picks the stream and looks up its decoder in one call. A negative result is an error code,
    // not an index.
    av.stream = av_find_best_stream(av.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (av.stream == AVERROR_STREAM_NOT_FOUND) {
        error = "the file has no video stream";
        return nullptr;
    }
    if (av.stream < 0 || !codec) {
        error = "no decoder for the file's video";
        return nullptr;
    }
    AVStream* stream = av.format->streams[av.stream];
    av.codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(av.codec, stream->codecpar);
    if (const int rc = avcodec_open2(av.codec, codec, nullptr); rc < 0) {
        error = "cannot start the " + std::string(codec->name) + " decoder (" + AvError(rc) + ")";
        return nullptr;
    }
    if (av.codec->width <= 0 || av.codec->height <= 0) {
        error = "the video has no picture size";
        return nullptr;
    }
    av.current = av_frame_alloc();
    av.next = av_frame_alloc();
    av.packet = av_packet_alloc();
    av.timeBase = av_q2d(stream->time_base);
    av.startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

    const double rate = av_q2d(av_guess_frame_rate(av.format, stream, nullptr));
    // DecodeOne divides by this rate, so it must be positive and finite. A rate of 0/0 becomes NaN
    // and fails the first test, 30/0 becomes infinite and fails the second.
    d->frameRate_ = rate > 0 && std::isfinite(rate) ? rate : 25.0;
    // Prefers the count stored in the file and otherwise estimates it: a duration of 90000 at a
    // time base of 1/30000 is 3 seconds, which makes 75 frames at 25 per second.
    if (stream->nb_frames > 0)
        d->frameCount_ = static_cast<long>(stream->nb_frames);
    else if (stream->duration != AV_NOPTS_VALUE)
        d->frameCount_ = std::lround(static_cast<double>(stream->duration) * av.timeBase * d->frameRate_);
    return d;
}

int VideoDecoder::width() const { return av_->codec->width; }
int VideoDecoder::height() const { return av_->codec->height; }

// Leaves one frame in av.next and its time in nextTime_. The decoder is asked first and fed only
// when it wants more, because a packet may yield no frame at once or several.
bool VideoDecoder::DecodeOne() {
    Av& av = *av_;
    for (;;) {
        const int got = avcodec_receive_frame(av.codec, av.next);
        if (got == 0) {
            std::int64_t pts = av.next->best_effort_timestamp;
            // At 25 frames per second, an unstamped frame after one at 2.0 gets 2.04. A negative
            // lastDecoded_ marks the first frame, which gets 0.
            if (pts == AV_NOPTS_VALUE)  // no time stamp: one frame after the one before
                nextTime_ = lastDecoded_ < 0 ? 0 : lastDecoded_ + 1 / frameRate_;
            else
                nextTime_ = std::max(0.0, static_cast<double>(pts - av.startPts) * av.timeBase);
            lastDecoded_ = nextTime_;
            return true;
        }
        if (got != AVERROR(EAGAIN) || flushing_) return false;  // the end, or a decoder that cannot go on
        const int read = av_read_frame(av.format, av.packet);
        if (read < 0) {  // end of file (or a read error): drain what the decoder still holds
            // The null packet tells the decoder to hand out its remaining frames. The flag makes
            // sure that no further packets are read once those run out.
            flushing_ = true;
            avcodec_send_packet(av.codec, nullptr);
            continue;
        }
        if (av.packet->stream_index == av.stream) avcodec_send_packet(av.codec, av.packet);  // bad packets skipped
        // Packets of other streams, such as sound, are released here too before the packet is
        // reused.
        av_packet_unref(av.packet);
    }
}

// Repeated calls return the same frame until TakeNext, and after the end nothing is decoded until
// Rewind. When the result is false, seconds is left untouched.
bool VideoDecoder::PeekNext(double& seconds) {
    if (!hasNext_ && !ended_) {
        hasNext_ = DecodeOne();
        ended_ = !hasNext_;
    }
    if (hasNext_) seconds = nextTime_;
    return hasNext_;
}

void VideoDecoder::TakeNext() {
    if (!hasNext_) return;
    // The move expects an empty destination; without this the old picture's buffers would leak. It
    // leaves av.next empty for the next decode.
    av_frame_unref(av_->current);
    av_frame_move_ref(av_->current, av_->next);
    currentTime_ = nextTime_;
    hasNext_ = false;
}

bool VideoDecoder::ConvertCurrent(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Av& av = *av_;
    const AVFrame& f = *av.current;
    // Before the first TakeNext the current frame is empty, and there is nothing to convert.
    if (f.width <= 0 || f.height <= 0 || !f.data[0]) return false;
    // Keeps the converter while size and format stay the same and replaces it when they change in
    // mid-stream.
    av.sws = sws_getCachedContext(av.sws, f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width,
                                  f.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!av.sws) return false;
    // Colours as the file encodes them (BT.709 for most HD files, BT.601 when it does not say), to full-range RGB.
    const int* coefficients = sws_getCoefficients(f.colorspace);
    sws_setColorspaceDetails(av.sws, coefficients, FullRange(f) ? 1 : 0, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                             1 << 16, 1 << 16);
    rgba.resize(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 4);
    std::uint8_t* dst[1] = {rgba.data()};
    // Rows are packed without padding, so a picture 1920 wide has 7680 bytes per row.
    const int dstStride[1] = {f.width * 4};
    sws_scale(av.sws, f.data, f.linesize, 0, f.height, dst, dstStride);
    width = f.width;
    height = f.height;
    return true;
}

bool VideoDecoder::Rewind() {
    Av& av = *av_;
    // The first seek looks for a key frame at or before the start; if it fails, the second accepts
    // any position up to the start.
    if (av_seek_frame(av.format, av.stream, av.startPts, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(av.format, av.stream, INT64_MIN, av.startPts, av.startPts, 0) < 0)
        return false;
    // The decoder may still hold frames from the old position, and once drained it takes no
    // packets until it is flushed.
    avcodec_flush_buffers(av.codec);
    av_frame_unref(av.next);
    hasNext_ = ended_ = flushing_ = false;
    // The current picture itself is kept, so it can still be converted until the next TakeNext.
    currentTime_ = 0;
    lastDecoded_ = -1;
    return true;
}

}  // namespace gw
