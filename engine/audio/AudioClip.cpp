/*
 * Makes AudioClip objects, either from a .wav or .ogg file or from plain numbers. LoadAsset
 * resolves the path, asks the current AudioModule for a cached clip, and otherwise reads the
 * format and length, fills a clip and caches it. A failure returns null with a message in error
 * and caches nothing. Without a module, loading still works but each call builds a new clip.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace gw {

namespace {

// With no current world the path is used as given.
std::string Resolve(const std::string& path) {
    World* w = World::Current();
    // Normalised, so that two spellings of one file share one cached asset.
    return std::filesystem::path(w ? w->ResolveAssetPath(path) : path).lexically_normal().string();
}

std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower is undefined for negative values, which a plain char can hold, so the character is
    // taken as unsigned.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Only the format and length are read here: a headless run needs the duration, not the samples, and the
// windowed back end decodes the file itself for its device format.
bool ReadWav(const std::string& file, int& frequency, int& channels, long& frames, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // On success SDL allocates the sample buffer, which must be released with SDL_FreeWAV once its
    // size has been used.
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    // A frame is one sample for every channel. 16-bit stereo takes 4 bytes a frame, so 176,400
    // bytes are 44,100 frames, one second at 44,100 Hz.
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    frequency = spec.freq;
    channels = spec.channels;
    frames = bytesPerFrame > 0 ? static_cast<long>(bytes / static_cast<Uint32>(bytesPerFrame)) : 0;
    SDL_FreeWAV(data);
    return true;
}

bool ReadOgg(const std::string& file, int& frequency, int& channels, long& frames, std::string& error) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (error " + std::to_string(err) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    frequency = static_cast<int>(info.sample_rate);
    channels = info.channels;
    // Counted per channel, so this is the same unit as the frames from ReadWav.
    frames = static_cast<long>(stb_vorbis_stream_length_in_samples(v));
    stb_vorbis_close(v);
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, std::string& error) {
    const std::string file = Resolve(path);
    AudioModule* module = AudioModule::Current();
    if (module)
        if (auto cached = module->CachedClip(file)) return cached;

    if (!std::filesystem::is_regular_file(file)) {
        error = "sound file '" + path + "' not found (looked for " + file + ")";
        return nullptr;
    }
    int frequency = 0, channels = 0;
    long frames = 0;
    std::string why;
    const std::string ext = LowerExtension(file);
    bool ok = false;
    if (ext == ".wav")
        ok = ReadWav(file, frequency, channels, frames, why);
    else if (ext == ".ogg")
        ok = ReadOgg(file, frequency, channels, frames, why);
    else
        why = "only .wav and .ogg sounds are supported";
    // A zero rate is refused even after a successful read, because the length below is divided by
    // it.
    if (!ok || frequency <= 0) {
        error = "sound file '" + path + "' cannot be read: " + (why.empty() ? "no sample rate" : why);
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>();
    // The file name without folder or extension: "sounds/door.ogg" is named "door".
    clip->name_ = std::filesystem::path(file).stem().string();
    clip->filePath_ = file;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->samples_ = frames;
    clip->length_ = static_cast<float>(static_cast<double>(frames) / frequency);
    // Cached only once every field is filled, under the resolved path that the lookup above uses.
    if (module) module->CacheClip(file, clip);
    return clip;
}

// Builds a clip with no file behind it and leaves the cache alone. A rate or channel count of zero
// or less falls back to 44,100 Hz or mono, and a negative length becomes 0. Half a second at
// 44,100 Hz gives 22,050 samples.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds, int frequency,
                                             int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    clip->samples_ = static_cast<long>(std::max(0.0f, lengthSeconds) * static_cast<float>(clip->frequency_));
    clip->length_ = std::max(0.0f, lengthSeconds);
    return clip;
}

}  // namespace gw
