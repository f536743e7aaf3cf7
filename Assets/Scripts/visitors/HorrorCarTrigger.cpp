#include "Assets/Scripts/visitors/HorrorCarTrigger.h"

#include "platform/Physics.h"

namespace gw {

void HorrorCarTrigger::Reflect(Reflector& r) {
    r.Field("ai", ai);
    r.Field("horrorCarSound", horrorCarSound);
    r.Field("signalAudioSource", signalAudioSource);
    r.Field("lights", lights);
}

void HorrorCarTrigger::Start() {
    if (signalAudioSource) signalAudioSource->Play();
}

void HorrorCarTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A car that was killed is gone for good: the threat it belonged to is over, so nothing sounds or changes.
    if (!ai) return;
    ai->SetActive(true);
    if (horrorCarSound) horrorCarSound->Play();
    if (signalAudioSource) signalAudioSource->Stop();
    SetLightColor(kThreatColor);
}

void HorrorCarTrigger::StopHorrorCar() {
    if (ai) ai->SetActive(false);
    if (horrorCarSound) horrorCarSound->Stop();
    SetLightColor(kNormalColor);
    gameObject().SetActive(false);
}

void HorrorCarTrigger::SetLightColor(const Color& c) {
    for (const Ref<Light>& light : lights)
        if (light) light->SetColor(c);
}

}  // namespace gw
