#pragma once
// Device sound for the audio module through SDL2_mixer: one mixer channel per voice, the voice's gain (source
// volume, mixer groups and global volume, all applied by the module) as the channel volume.
#include "engine/audio/AudioModule.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace gw {

class MixerAudioBackend final : public AudioBackend {
public:
    /// Opens the sound device; null (and one warning line) when there is none: the game then runs silent.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    void StartVoice(const AudioVoice& v) override;
    void UpdateVoice(std::uint64_t id, float gain, bool loop) override;
    void StopVoice(std::uint64_t id) override;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(std::uint64_t id) const;

    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null when it failed to decode (warned once)
    std::map<int, std::uint64_t> channelVoice_;  // which voice a channel was last given
    int channels_ = 32;
};

}  // namespace gw
