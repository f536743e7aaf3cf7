/*
 * Applies the sound setting to the button picture, the mixer and the store together, all through
 * SetAudio. Start feeds it the stored value and ToggleSound the opposite of it, so no copy is held
 * in the component. Opening a link is passed on to the system services.
 */
#include "AudioControl.h"

#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/SystemServices.h"
#include "platform/Time.h"

namespace gw {

namespace {
constexpr const char* kSoundKey = "sound";
constexpr float kOnDb = 0;
constexpr float kOffDb = -80;
}  // namespace

void AudioControl::Reflect(Reflector& r) {
    r.Field("audioOn", audioOn);
    r.Field("audioOff", audioOff);
    r.Field("audioButton", audioButton);
    r.Field("mixer", mixer);
    r.Field("mixerParameter", mixerParameter);
    r.Operation("ToggleSound", [this] { ToggleSound(); });
    r.Operation("OpenURL", [this](std::string a) { OpenURL(a); });
    r.Operation("Share", [this] { Share(); });
}

void AudioControl::Start() {
    Time::SetTargetFrameRate(60);
    PlayerDataStore& store = PlatformLayer::Current().playerData();
    const bool on = store.HasKey(kSoundKey) ? store.GetBool(kSoundKey, true) : true;
    SetAudio(on);
}

void AudioControl::SetAudio(bool isOn) {
    if (audioButton) audioButton->SetSprite(isOn ? audioOn : audioOff);
    // Muting only lowers the level to -80 dB; nothing here stops or pauses a sound.
    if (mixer) mixer->SetFloat(mixerParameter, isOn ? kOnDb : kOffDb);
    PlatformLayer::Current().playerData().SetBool(kSoundKey, isOn, true);
}

void AudioControl::ToggleSound() {
    // The store is the only copy of the setting.
    const bool on = !PlatformLayer::Current().playerData().GetBool(kSoundKey, true);
    SetAudio(on);
}

void AudioControl::OpenURL(const std::string& a) { SystemServices::Current().OpenURL(a); }

void AudioControl::Share() {}

}  // namespace gw
