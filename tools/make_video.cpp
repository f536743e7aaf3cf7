// Writes the game's small video files with libavcodec's own MPEG-4 Part 2 encoder, so no outside encoder is
// needed and the files can be made again from this source:
//
//   make_video menu    Assets/StreamingAssets/menu.mp4         the main menu's background loop
//   make_video pattern tests/engine_kinds/data/video_pattern.mp4  the decoding tests' clip
//
// The menu loop (320×180, 12 fps, 5 s) is a shop front at night under drifting fog with a flickering window; every
// moving part is periodic over the clip, so looping it shows no seam.
//
// The pattern clip (64×48, 10 fps, 30 frames) is made to be checked: in frame n the top half is
// PatternTop(n) = (25·(n mod 10), 80·(n div 10), 40) and the bottom half is (0, 0, 255). Neighbouring frames differ
// by 25 in red (or 80 in green), far more than the codec's error on flat colour.
//
// Both files are written bit-exact (no encoder version or time stamps in them), so a rerun gives the same bytes.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Clip {
    int width;
    int height;
    int fps;
    int frames;
    int quality;  // MPEG-4 quantiser: 1 (best) to 31
    int keyEvery;
    // Fills one RGB24 frame (rows top first).
    std::function<void(int frame, std::vector<std::uint8_t>& rgb)> draw;
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// ---------------------------------------------------------------- the pattern clip

void DrawPattern(int n, int w, int h, std::vector<std::uint8_t>& rgb) {
    const std::uint8_t top[3] = {static_cast<std::uint8_t>(25 * (n % 10)), static_cast<std::uint8_t>(80 * (n / 10)),
                                 40};
    const std::uint8_t bottom[3] = {0, 0, 255};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* c = y < h / 2 ? top : bottom;
        for (int x = 0; x < w; ++x) std::memcpy(&rgb[(static_cast<std::size_t>(y) * w + x) * 3], c, 3);
    }
}

// ---------------------------------------------------------------- the menu loop

float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells along x (so a drift of one period wraps seamlessly).
float Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float a = Hash(wrap(x0), y0), b = Hash(wrap(x0 + 1), y0);
    const float c = Hash(wrap(x0), y0 + 1), d = Hash(wrap(x0 + 1), y0 + 1);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void DrawMenu(int n, int frames, int w, int h, std::vector<std::uint8_t>& rgb) {
    const float phase = static_cast<float>(n) / static_cast<float>(frames);  // 0..1 over the loop
    // The window's light: steady, with two short flickers placed in the loop.
    const int flickerFrames[] = {9, 10, 12, 37, 38};
    float lamp = 1.0f;
    for (int f : flickerFrames)
        if (n == f) lamp = 0.25f + 0.3f * Hash(n, 7);
    const float horizon = 0.62f * static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        const float fy = static_cast<float>(y);
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x);
            float r, g, b;
            if (fy < horizon) {  // sky: deep blue above, greyish green near the horizon
                const float t = fy / horizon;
                r = Mix(0.02f, 0.10f, t);
                g = Mix(0.03f, 0.13f, t);
                b = Mix(0.08f, 0.14f, t);
                const float mx = fx - 0.78f * static_cast<float>(w), my = fy - 0.20f * static_cast<float>(h);
                const float moon = std::sqrt(mx * mx + my * my);
                const float disc = Clamp01(9.0f - moon);
                const float halo = 0.12f * std::exp(-moon / 22.0f);
                r += disc * 0.75f + halo;
                g += disc * 0.75f + halo;
                b += disc * 0.68f + halo;
            } else {  // wet ground
                const float t = (fy - horizon) / (static_cast<float>(h) - horizon);
                r = Mix(0.05f, 0.02f, t);
                g = Mix(0.06f, 0.025f, t);
                b = Mix(0.06f, 0.03f, t);
            }
            // The shop: a dark block with a sign and one lit window (its light spills onto the ground).
            const float sx0 = 0.22f * static_cast<float>(w), sx1 = 0.58f * static_cast<float>(w);
            const float sy0 = 0.30f * static_cast<float>(h);
            if (fx >= sx0 && fx < sx1 && fy >= sy0 && fy < horizon) {
                r = 0.035f;
                g = 0.035f;
                b = 0.04f;
                const bool window = fx >= sx0 + 10 && fx < sx0 + 44 && fy >= sy0 + 28 && fy < sy0 + 52;
                const bool door = fx >= sx1 - 30 && fx < sx1 - 12 && fy >= horizon - 34;
                const bool sign = fx >= sx0 + 8 && fx < sx1 - 8 && fy >= sy0 + 6 && fy < sy0 + 16;
                if (window) {
                    r = 0.85f * lamp;
                    g = 0.62f * lamp;
                    b = 0.25f * lamp;
                } else if (door) {
                    r = g = b = 0.015f;
                } else if (sign) {
                    r = 0.32f;
                    g = 0.05f;
                    b = 0.05f;
                }
            }
            if (fy >= horizon) {
                const float dx = fx - (sx0 + 27), dy = fy - horizon;
                const float spill = 0.22f * lamp * std::exp(-(dx * dx) / 900.0f - dy / 14.0f);
                r += spill;
                g += spill * 0.7f;
                b += spill * 0.3f;
            }
            // Fog: two layers drifting at whole periods per loop, thicker near the ground.
            const float drift1 = phase * 8.0f, drift2 = phase * 16.0f;
            const float fog1 = Noise(fx / 40.0f + drift1, fy / 30.0f, 8);
            const float fog2 = Noise(fx / 20.0f - drift2 * 0.5f + 3.0f, fy / 15.0f + 5.0f, 16);
            const float ground = Clamp01((fy - 0.35f * static_cast<float>(h)) / (0.6f * static_cast<float>(h)));
            const float fog = Clamp01((0.55f * fog1 + 0.45f * fog2 - 0.35f) * 1.6f) * (0.25f + 0.55f * ground);
            r = Mix(r, 0.30f, fog * 0.5f);
            g = Mix(g, 0.33f, fog * 0.5f);
            b = Mix(b, 0.35f, fog * 0.5f);
            // Vignette, breathing slowly with the loop.
            const float vx = (fx / static_cast<float>(w) - 0.5f) * 1.6f, vy = (fy / static_cast<float>(h) - 0.5f) * 1.6f;
            const float vig = Clamp01(1.0f - (vx * vx + vy * vy) * (0.55f + 0.05f * std::sin(2 * kPi * phase)));
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::lround(Clamp01(r * vig) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(Clamp01(g * vig) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(Clamp01(b * vig) * 255));
        }
    }
}

// ---------------------------------------------------------------- encoding

bool Drain(AVCodecContext* enc, AVFormatContext* out, AVStream* stream, AVPacket* pkt) {
    for (;;) {
        const int rc = avcodec_receive_packet(enc, pkt);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            std::fprintf(stderr, "encoding failed: %s\n", AvError(rc).c_str());
            return false;
        }
        // Every frame lasts one tick: without it the container's edit list ends before the last frame, and readers
        // drop that frame.
        pkt->duration = 1;
        av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
        pkt->stream_index = stream->index;
        if (const int w = av_interleaved_write_frame(out, pkt); w < 0) {
            std::fprintf(stderr, "writing failed: %s\n", AvError(w).c_str());
            return false;
        }
    }
}

bool Write(const Clip& clip, const char* path) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        std::fprintf(stderr, "this libavcodec has no MPEG-4 encoder\n");
        return false;
    }
    AVFormatContext* out = nullptr;
    if (const int rc = avformat_alloc_output_context2(&out, nullptr, nullptr, path); rc < 0 || !out) {
        std::fprintf(stderr, "no container for %s: %s\n", path, AvError(rc).c_str());
        return false;
    }
    out->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = clip.width;
    enc->height = clip.height;
    enc->time_base = AVRational{1, clip.fps};
    enc->framerate = AVRational{clip.fps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = clip.keyEvery;
    enc->max_b_frames = 0;
    enc->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    enc->global_quality = FF_QP2LAMBDA * clip.quality;
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    bool ok = false;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    SwsContext* sws = nullptr;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(clip.width) * clip.height * 3);
    do {
        if (const int rc = avcodec_open2(enc, codec, nullptr); rc < 0) {
            std::fprintf(stderr, "cannot open the encoder: %s\n", AvError(rc).c_str());
            break;
        }
        avcodec_parameters_from_context(stream->codecpar, enc);
        stream->time_base = enc->time_base;
        if (const int rc = avio_open(&out->pb, path, AVIO_FLAG_WRITE); rc < 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", path, AvError(rc).c_str());
            break;
        }
        if (const int rc = avformat_write_header(out, nullptr); rc < 0) {
            std::fprintf(stderr, "cannot write the header: %s\n", AvError(rc).c_str());
            break;
        }
        frame->format = enc->pix_fmt;
        frame->width = clip.width;
        frame->height = clip.height;
        av_frame_get_buffer(frame, 0);
        sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGB24, clip.width, clip.height, AV_PIX_FMT_YUV420P,
                             SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
        bool failed = false;
        for (int n = 0; n < clip.frames && !failed; ++n) {
            clip.draw(n, rgb);
            av_frame_make_writable(frame);
            const std::uint8_t* src[1] = {rgb.data()};
            const int srcStride[1] = {clip.width * 3};
            sws_scale(sws, src, srcStride, 0, clip.height, frame->data, frame->linesize);
            frame->pts = n;
            failed = avcodec_send_frame(enc, frame) < 0 || !Drain(enc, out, stream, pkt);
        }
        if (failed) break;
        avcodec_send_frame(enc, nullptr);
        if (!Drain(enc, out, stream, pkt)) break;
        ok = av_write_trailer(out) == 0;
    } while (false);

    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    if (out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "menu") != 0 && std::strcmp(argv[1], "pattern") != 0)) {
        std::fprintf(stderr, "usage: %s menu|pattern OUTPUT.mp4\n", argv[0]);
        return 2;
    }
    Clip clip{};
    if (std::strcmp(argv[1], "menu") == 0) {
        clip = Clip{320, 180, 12, 60, 6, 24, nullptr};
        clip.draw = [&clip](int n, std::vector<std::uint8_t>& rgb) {
            DrawMenu(n, clip.frames, clip.width, clip.height, rgb);
        };
    } else {
        clip = Clip{64, 48, 10, 30, 2, 10, nullptr};
        clip.draw = [&clip](int n, std::vector<std::uint8_t>& rgb) { DrawPattern(n, clip.width, clip.height, rgb); };
    }
    if (!Write(clip, argv[2])) return 1;
    std::printf("wrote %s: %d frames of %dx%d at %d fps\n", argv[2], clip.frames, clip.width, clip.height, clip.fps);
    return 0;
}
