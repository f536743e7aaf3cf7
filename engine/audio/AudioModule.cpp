/*
 * Keeps the list of voices and mirrors it to a back end. Starting a voice computes its gain and
 * loop flag, sends them and logs the event; each late frame then removes voices that have ended
 * and sends the values that changed. The end of a voice is judged here from the world's real time,
 * not reported by the back end, so the result is the same with or without a device.
 */
#include "engine/audio/AudioModule.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace gw {

// ---------------------------------------------------------------- AudioLog

int AudioLog::PlayCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind != AudioEvent::Kind::Stop && e.clip == clipName;
    }));
}

int AudioLog::PlayCount(const AudioSource& source) const {
    // Events hold the source's id rather than a pointer, so counting never touches the sources of
    // older entries.
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind != AudioEvent::Kind::Stop && e.source == source.Id();
    }));
}

int AudioLog::PlayCount(const AudioSource& source, const std::string& clipName) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind != AudioEvent::Kind::Stop && e.source == source.Id() && e.clip == clipName;
    }));
}

int AudioLog::StopCount(const AudioSource& source) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Stop && e.source == source.Id();
    }));
}

// ---------------------------------------------------------------- AudioModule

AudioModule::AudioModule(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {}

// The back end is still alive in the destructor body, so it hears a stop for each voice before it
// is destroyed.
AudioModule::~AudioModule() {
    for (auto& v : voices_) backend_->StopVoice(v.id);
}

AudioModule* AudioModule::Current() {
    World* w = World::Current();
    return w ? w->GetModule<AudioModule>() : nullptr;
}

// The old back end must get its stops before the assignment destroys it. The new one is given the
// last sent values, so sentGain and sentLoop stay true for it and the next late frame sends any
// difference.
void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (auto& v : voices_) backend_->StopVoice(v.id);
    backend_ = std::move(backend);
    for (auto& v : voices_)
        if (Running(v)) backend_->StartVoice({v.id, v.clip, v.sentGain, v.sentLoop});
}

// Voices already playing pick the new value up in the next OnLateFrame.
void AudioModule::SetGlobalVolume(float v) { globalVolume_ = std::clamp(v, 0.0f, 1.0f); }

// A one-shot does not loop even when its source does. The flag is read from the source at each
// call, so changing it affects a voice in mid-play.
bool AudioModule::LoopOf(const Voice& v) const {
    const AudioSource* s = v.source.Get();
    return !v.oneShot && s && s->loop();
}

// Volume 0.5, scale 0.8 and global volume 0.5 give 0.2; an output group at -20 dB brings that to
// 0.02. A voice whose source is gone gets 0.
float AudioModule::GainOf(const Voice& v) const {
    const AudioSource* s = v.source.Get();
    if (!s) return 0;
    float g = s->volume() * v.volumeScale * globalVolume_;
    if (s->output()) g *= s->output()->EffectiveGain();
    return g;
}

// A 2-second clip started at time 10 runs until just before 12. A looping voice has no end time,
// but an empty clip counts as finished even then, and so does a voice that has lost its source.
bool AudioModule::Running(const Voice& v) const {
    if (!v.source) return false;
    if (LoopOf(v)) return v.clip->length() > 0;
    return world_.realtime() - v.startRealtime < static_cast<double>(v.clip->length());
}

std::uint64_t AudioModule::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                      float volumeScale, bool oneShot) {
    // Ids start at 1 and only rise, which leaves 0 free for AudioSource to mean that it has no
    // voice.
    Voice v{nextVoice_++, Ref<AudioSource>(&source), clip, world_.realtime(), volumeScale, oneShot, 0, false};
    v.sentGain = GainOf(v);
    v.sentLoop = LoopOf(v);
    backend_->StartVoice({v.id, v.clip, v.sentGain, v.sentLoop});
    log_.Add({oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, clip->name(), source.Id(),
              source.gameObject().Path(), world_.frameCount(), world_.realtime(), v.sentGain});
    voices_.push_back(std::move(v));
    // The local voice has been moved from, so the id is read from the stored one.
    return voices_.back().id;
}

bool AudioModule::VoicePlaying(std::uint64_t id) const {
    for (const auto& v : voices_)
        if (v.id == id) return Running(v);
    return false;
}

bool AudioModule::StopVoice(std::uint64_t id) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != id) continue;
        // Asked before the erase, which invalidates the iterator. A voice that had run out is
        // removed too, but the result is then false. Nothing is logged here, so replacing a voice
        // from Play leaves no Stop event.
        bool was = Running(*it);
        backend_->StopVoice(id);
        voices_.erase(it);
        return was;
    }
    return false;
}

bool AudioModule::StopVoicesOf(const AudioSource& source) {
    bool any = false;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->source.Get() == &source) {
            // Running stands first so that it is asked before this voice is erased; one voice
            // still sounding is enough to make the result true.
            any = Running(*it) || any;
            backend_->StopVoice(it->id);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // However many voices were cut, one Stop event covers them; if they had all run out already,
    // there is none.
    if (any)
        log_.Add({AudioEvent::Kind::Stop, {}, source.Id(), source.gameObject().Path(), world_.frameCount(),
                  world_.realtime(), 0});
    return any;
}

std::size_t AudioModule::playingVoiceCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return Running(v); }));
}

std::shared_ptr<AudioClip> AudioModule::CachedClip(const std::string& path) const {
    // find adds nothing on a miss, where operator[] would leave a null entry behind.
    auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<AudioMixer> AudioModule::CachedMixer(const std::string& path) const {
    auto it = mixers_.find(path);
    return it == mixers_.end() ? nullptr : it->second;
}

// Ended voices are removed first, so no update is sent for them. Several volume changes within a
// frame reach the back end as one update, and EndFrame comes after all of it.
void AudioModule::OnLateFrame(World&) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!Running(*it)) {
            backend_->StopVoice(it->id);
            it = voices_.erase(it);
            continue;
        }
        float g = GainOf(*it);
        bool loop = LoopOf(*it);
        if (g != it->sentGain || loop != it->sentLoop) {
            it->sentGain = g;
            it->sentLoop = loop;
            backend_->UpdateVoice(it->id, g, loop);
        }
        ++it;
    }
    backend_->EndFrame();
}

// ---------------------------------------------------------------- setup

void RegisterAudioComponents(ComponentRegistry& r) { r.Add<AudioSource>(); }

void InstallAudioModule(World& world) { world.AddModule(std::make_unique<AudioModule>(world)); }

// ---------------------------------------------------------------- global volume

namespace {
// Read and written only while there is no current module.
float gVolumeWithoutWorld = 1;
}

void Audio::SetGlobalVolume(float volume) {
    if (AudioModule* m = AudioModule::Current())
        m->SetGlobalVolume(volume);
    else
        gVolumeWithoutWorld = std::clamp(volume, 0.0f, 1.0f);
}

float Audio::globalVolume() {
    AudioModule* m = AudioModule::Current();
    return m ? m->globalVolume() : gVolumeWithoutWorld;
}

}  // namespace gw
