#pragma once
// The sound switch and the frame-rate cap. Sound on and off are 0 dB and -80 dB of one exposed mixer parameter;
// the setting lives only in PlayerDataStore ("sound", on when absent) and the button's picture shows it. Also
// offers a link button (OpenURL) and an empty Share.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UI.h"

#include <string>

namespace gw {

class AudioControl : public Behaviour {
    GW_COMPONENT(AudioControl)
public:
    void Reflect(Reflector& r) override;
    /// Caps the frame rate at 60 and applies the stored setting (which stores it, so the key exists from then on).
    void Start() override;

    /// Flips the stored setting and applies it.
    void ToggleSound();
    /// Has the system open the link a button passes (http and https only).
    void OpenURL(const std::string& a);
    /// Bound to a button; does nothing.
    void Share();

    SpriteRef audioOn;
    SpriteRef audioOff;
    Ref<Image> audioButton;
    AudioMixerRef mixer;
    std::string mixerParameter = "MasterVolume";

private:
    void SetAudio(bool isOn);
};

}  // namespace gw
