/*
 * Checks whether a source may play and hands its clip to the current world's module, which owns
 * the voices. The source remembers just the voice of its latest Play: isPlaying therefore ignores
 * one-shots, while Stop ends everything the source started.
 */
#include "engine/audio/AudioModule.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>

namespace gw {

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip_);
    r.Field("volume", volume_);
    r.Field("loop", loop_);
    r.Field("playOnAwake", playOnAwake_);
    r.Field("output", output_);
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// A source that stops being active falls silent, one-shots included.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!clip_) return;
    AudioModule* m = AudioModule::Current();
    if (!m) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource", gameObject().Path() + ": cannot play a source that is not active");
        return;
    }
    // Playing again replaces the earlier Play voice and leaves running one-shots alone.
    if (voice_) m->StopVoice(voice_);
    voice_ = m->StartVoice(*this, clip_.Shared(), 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    AudioModule* m = AudioModule::Current();
    if (!m) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource", gameObject().Path() + ": cannot play a source that is not active");
        return;
    }
    // A negative scale becomes 0, and there is no upper limit. The returned id is dropped, so a
    // one-shot cannot be stopped by itself.
    m->StartVoice(*this, clip.Shared(), std::max(0.0f, volumeScale), true);
}

void AudioSource::Stop() {
    // Clearing the id loses nothing, as the module finds the voices by their source.
    voice_ = 0;
    if (AudioModule* m = AudioModule::Current()) m->StopVoicesOf(*this);
}

bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::Current();
    return voice_ && m && m->VoicePlaying(voice_);
}

}  // namespace gw
