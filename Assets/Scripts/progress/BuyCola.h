#pragma once
// The cola machine: a purchase plays the buy sound at once, and 2 game seconds later a cola comes out at the spawn
// point and task 1 is reported. The player's rules take the coin before calling it.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"

namespace gw {

class Level1Quest;

class BuyCola : public Behaviour {
    GW_COMPONENT(BuyCola)
public:
    void Reflect(Reflector& r) override;

    /// A purchase (the caller has taken one coin). Each purchase runs its own delayed sequence on this object.
    void BuyCocoCola();
    /// The player holds no coin.
    void PlayErrorSound();

    /// Where the cola comes out: its world position and rotation.
    Ref<GameObject> spawnPoint;
    /// Shown by the player's look rules while the machine is looked at.
    Ref<GameObject> canvasBuy;
    PrefabRef cola;
    /// Plays both of the machine's sounds.
    Ref<AudioSource> colaAudio;
    AudioClipRef buyAudio;
    AudioClipRef errorAudio;
    Ref<Level1Quest> level1Quest;

private:
    Sequence SpawnColaWithDelay();
};

}  // namespace gw
