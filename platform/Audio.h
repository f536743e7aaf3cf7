#pragma once
// Sound: clips loaded from files, sources that play them, mixers whose groups have exposed volume parameters in
// decibels, and one global volume. Sounds play in real time: a clip runs its length in real seconds whatever the
// game's time scale. Headless runs use a silent back end that keeps exactly the same state.
#include "platform/Component.h"
#include "platform/Reflect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gw {

/// A decoded sound file (WAV or OGG). Scene data names it by path: "Audio/door.wav" or "Assets/Audio/door.wav".
class AudioClip {
public:
    /// Reads the file's format and length; fails (with `error` naming the file) on a missing or unreadable file.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path, std::string& error);

    /// The file name without folder and extension ("door").
    const std::string& name() const { return name_; }
    /// The resolved file path, for back ends that decode it themselves.
    const std::string& filePath() const { return filePath_; }
    /// Seconds.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames (one per channel set).
    long samples() const { return samples_; }

    /// A clip made in code (tests): no file behind it.
    static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);

private:
    std::string name_;
    std::string filePath_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    long samples_ = 0;
};
using AudioClipRef = Asset<AudioClip>;

class AudioMixer;

/// One group of a mixer: its own volume in decibels, multiplied down from its parent.
class AudioMixerGroup {
public:
    /// "Audio/Main.mixer.json#Music" names the group "Music" of that mixer; with no "#group", the mixer's root.
    static std::shared_ptr<AudioMixerGroup> LoadAsset(const std::string& path, std::string& error);

    const std::string& name() const { return name_; }
    AudioMixer& mixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volumeDb() const { return volumeDb_; }
    /// The linear gain of this group and all its parents (0 at -80 dB or below).
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    std::string name_;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    float volumeDb_ = 0;
};
using AudioMixerGroupRef = Asset<AudioMixerGroup>;

/// A mixer: a tree of groups loaded from a JSON file, with named parameters exposed on group volumes:
///   {"groups": [{"name": "Master", "volume": 0, "exposed": "MasterVolume"},
///               {"name": "Music", "parent": "Master", "volume": -6}]}
/// The first group is the root. Within one world every load of the same file gives the same mixer, so a level
/// set in one scene holds in the next.
class AudioMixer {
public:
    static std::shared_ptr<AudioMixer> LoadAsset(const std::string& path, std::string& error);
    /// A mixer made in code with only a root group "Master" (its volume exposed as `exposedMaster` when not empty).
    static std::shared_ptr<AudioMixer> Create(const std::string& name, const std::string& exposedMaster = {});
    ~AudioMixer();

    const std::string& name() const { return name_; }
    /// Sets an exposed parameter in decibels; false (nothing changed) when no parameter has that name.
    bool SetFloat(const std::string& parameter, float valueDb);
    /// Reads an exposed parameter in decibels; false when no parameter has that name.
    bool GetFloat(const std::string& parameter, float& valueDb) const;
    AudioMixerGroup* FindGroup(const std::string& name) const;
    AudioMixerGroup& root() const { return *groups_.front(); }

    /// Decibels to a linear gain: 10^(dB/20), and 0 at -80 dB or below.
    static float DbToGain(float db);

private:
    AudioMixer() = default;
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    std::vector<Exposed> exposed_;
};
using AudioMixerRef = Asset<AudioMixer>;

/// Plays clips. The main clip (Play) is the one `isPlaying` reports on; one-shots play over it on their own.
class AudioSource : public Component {
    GW_COMPONENT(AudioSource)
public:
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(const AudioClipRef& c) { clip_ = c; }
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    /// The mixer group the source plays through; unset plays straight to the global volume.
    const AudioMixerGroupRef& output() const { return output_; }
    void SetOutput(const AudioMixerGroupRef& g) { output_ = g; }

    /// Plays `clip` from its start, also when it is already playing. Without a clip nothing happens; on a source
    /// that is not active and enabled nothing plays and a warning is logged.
    void Play();
    /// Plays `clip` once over whatever is playing, at volume × `volumeScale`. Play does not cut it short; Stop
    /// does. Without a clip, or on a source that is not active and enabled, nothing plays.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// True from Play until the clip's length has passed in real time (always, while looping) or Stop.
    bool isPlaying() const;

private:
    AudioClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioMixerGroupRef output_;
    std::uint64_t voice_ = 0;  // the main clip's voice in the audio module; 0 when none
};

namespace Audio {
/// The global volume (0..1) over every source of the current world; 1 at start.
void SetGlobalVolume(float volume);
float globalVolume();
}  // namespace Audio

}  // namespace gw
