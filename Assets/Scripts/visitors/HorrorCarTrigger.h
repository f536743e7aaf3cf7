#pragma once
// The zone that arms the hostile car's threat. Switched on by the served-visitor counter, it plays a signal; the
// player walking in lets the car loose (car on, alarm, lights dark red); the car, giving up or killed, calls
// StopHorrorCar, which parks it again and switches the zone off.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Render.h"

#include <vector>

namespace gw {

class HorrorCarTrigger : public Behaviour {
    GW_COMPONENT(HorrorCarTrigger)
public:
    /// The lights' colour while the car is loose.
    static constexpr Color kThreatColor{0.451f, 0.067f, 0.063f, 1.0f};
    /// The colour StopHorrorCar gives every listed light, whatever it had before the threat.
    static constexpr Color kNormalColor{1.0f, 0.984f, 0.729f, 1.0f};

    void Reflect(Reflector& r) override;
    /// Plays the signal, the first time the zone is switched on only.
    void Start() override;
    /// A "Player" entry lets the car loose; every later one does so again. Nothing at all once the car is gone.
    void OnTriggerEnter(Collider& other) override;

    /// The car parked, the alarm silent, the lights back to normal, the zone off.
    void StopHorrorCar();

    /// The hostile car's object.
    Ref<GameObject> ai;
    /// The alarm, played while the car is loose.
    Ref<AudioSource> horrorCarSound;
    /// The signal, played when the zone is first switched on.
    Ref<AudioSource> signalAudioSource;
    /// The lights recoloured for the threat.
    std::vector<Ref<Light>> lights;

private:
    void SetLightColor(const Color& c);
};

}  // namespace gw
