#include "engine/window/MixerAudioBackend.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace gw {

namespace {
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio", std::string("no sound device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("Audio", std::string("no sound device (") + Mix_GetError() + "): the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_AllocateChannels(b->channels_);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.filePath());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.filePath().c_str());
    if (!c) Log::Warning("Audio", "cannot decode '" + clip.filePath() + "': " + Mix_GetError());
    chunks_[clip.filePath()] = c;
    return c;
}

int MixerAudioBackend::ChannelOf(std::uint64_t id) const {
    for (const auto& [channel, voice] : channelVoice_)
        if (voice == id) return channel;
    return -1;
}

void MixerAudioBackend::StartVoice(const AudioVoice& v) {
    if (!v.clip || v.clip->filePath().empty()) return;  // a clip made in code has no samples to play
    Mix_Chunk* chunk = ChunkFor(*v.clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: grow
        channels_ *= 2;
        Mix_AllocateChannels(channels_);
        channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
        if (channel < 0) return;
    }
    Mix_Volume(channel, MixVolume(v.gain));
    channelVoice_[channel] = v.id;
}

void MixerAudioBackend::UpdateVoice(std::uint64_t id, float gain, bool) {
    // A playing channel's loop count cannot change; the module stops a voice once it should have ended.
    int channel = ChannelOf(id);
    if (channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

void MixerAudioBackend::StopVoice(std::uint64_t id) {
    int channel = ChannelOf(id);
    if (channel < 0) return;
    // A channel that finished on its own may already play another voice: that one is keyed by its own id.
    Mix_HaltChannel(channel);
    channelVoice_.erase(channel);
}

}  // namespace gw
