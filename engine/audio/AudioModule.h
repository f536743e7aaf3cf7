#pragma once
// The audio module: owns every playing voice, computes each voice's gain (source volume × one-shot scale × mixer
// groups × global volume), ends voices whose clip has run its length in real time, and hands all of it to a
// back end. Headless worlds use the silent back end; the windowed build plugs device output in with SetBackend.
// Every play and stop is recorded in the AudioLog, so tests can assert what was heard.
#include "engine/core/World.h"
#include "platform/Audio.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class ComponentRegistry;

/// One sound being played, as the back end sees it.
struct AudioVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;  // linear, everything applied
    bool loop = false;
};

/// Where voices go. All calls come from the main thread, in frame order.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `v.clip` from its beginning.
    virtual void StartVoice(const AudioVoice& v) = 0;
    /// The voice's gain or loop flag changed.
    virtual void UpdateVoice(std::uint64_t id, float gain, bool loop) = 0;
    /// Stops the voice (also sent for a voice the module saw run out; an unknown id is ignored).
    virtual void StopVoice(std::uint64_t id) = 0;
    /// Once per frame, after every start, update and stop of that frame.
    virtual void EndFrame() {}
};

/// No device: keeps nothing, plays nothing. The module's own state is the same as with a device.
class SilentAudioBackend final : public AudioBackend {
public:
    void StartVoice(const AudioVoice&) override {}
    void UpdateVoice(std::uint64_t, float, bool) override {}
    void StopVoice(std::uint64_t) override {}
};

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    std::string clip;        // the clip's name (file stem); empty for Stop
    ObjectId source;         // the AudioSource
    std::string sourcePath;  // its object's path at that moment
    long frame = 0;
    double realtime = 0;
    float gain = 1;
};

/// Every Play, PlayOneShot and effective Stop of the world, in order.
class AudioLog {
public:
    const std::vector<AudioEvent>& events() const { return events_; }
    /// Plays (Play and PlayOneShot) of clips named `clipName`, from any source.
    int PlayCount(const std::string& clipName) const;
    /// Plays of any clip from `source`.
    int PlayCount(const AudioSource& source) const;
    /// Plays of clips named `clipName` from `source`.
    int PlayCount(const AudioSource& source, const std::string& clipName) const;
    /// Stops of `source` that cut something short.
    int StopCount(const AudioSource& source) const;
    void Clear() { events_.clear(); }
    void Add(AudioEvent e) { events_.push_back(std::move(e)); }

private:
    std::vector<AudioEvent> events_;
};

class AudioModule final : public EngineModule {
public:
    explicit AudioModule(World& world, std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>());
    ~AudioModule() override;

    /// The module of the current world, or null.
    static AudioModule* Current();

    /// Replaces the back end; voices already playing are started on the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    AudioLog& log() { return log_; }
    const AudioLog& log() const { return log_; }

    float globalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float v);

    // ---- Used by AudioSource ----
    std::uint64_t StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                             bool oneShot);
    /// True while the voice exists and its clip has not run out (always while its source loops).
    bool VoicePlaying(std::uint64_t id) const;
    /// Stops one voice; returns whether it was still playing.
    bool StopVoice(std::uint64_t id);
    /// Stops every voice of `source`; returns whether any was still playing.
    bool StopVoicesOf(const AudioSource& source);
    std::size_t playingVoiceCount() const;

    // ---- Asset caches (one instance per file and world) ----
    std::shared_ptr<AudioClip> CachedClip(const std::string& path) const;
    void CacheClip(const std::string& path, std::shared_ptr<AudioClip> clip) { clips_[path] = std::move(clip); }
    std::shared_ptr<AudioMixer> CachedMixer(const std::string& path) const;
    void CacheMixer(const std::string& path, std::shared_ptr<AudioMixer> m) { mixers_[path] = std::move(m); }

    void OnLateFrame(World& world) override;

private:
    struct Voice {
        std::uint64_t id;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double startRealtime;
        float volumeScale;
        bool oneShot;
        float sentGain;
        bool sentLoop;
    };
    bool Running(const Voice& v) const;
    float GainOf(const Voice& v) const;
    bool LoopOf(const Voice& v) const;

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    AudioLog log_;
    float globalVolume_ = 1;
    std::uint64_t nextVoice_ = 1;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<AudioMixer>> mixers_;
};

void RegisterAudioComponents(ComponentRegistry& r);
void InstallAudioModule(World& world);

}  // namespace gw
