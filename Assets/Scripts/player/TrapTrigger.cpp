#include "Assets/Scripts/player/TrapTrigger.h"

#include "Assets/Scripts/player/KillTarget.h"
#include "platform/Physics.h"

namespace gw {

void TrapTrigger::Reflect(Reflector& r) {
    r.Field("animator", animator);
    r.Field("audioSource", audioSource);
}

void TrapTrigger::OnTriggerEnter(Collider& other) {
    // The trap has no armed flag and no count: it fires for every visitor or car that walks in.
    if (!KillAiTarget(other.gameObject())) return;
    if (animator) animator->SetTrigger("Activate");
    if (audioSource) audioSource->Play();
}

}  // namespace gw
