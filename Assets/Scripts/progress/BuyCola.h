#pragma once
// The cola machine. Its own issue fills in the behaviour; for now the operations other code calls exist and do
// nothing.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace gw {

class Level1Quest;

class BuyCola : public Behaviour {
    GW_COMPONENT(BuyCola)
public:
    void Reflect(Reflector& r) override;

    /// A purchase (the caller has taken one coin).
    void BuyCocoCola();
    /// The player holds no coin.
    void PlayErrorSound();

    Ref<GameObject> spawnPoint;
    /// Shown by the player's look rules while the machine is looked at.
    Ref<GameObject> canvasBuy;
    PrefabRef cola;
    Ref<AudioSource> colaAudio;
    AudioClipRef buyAudio;
    AudioClipRef errorAudio;
    Ref<Level1Quest> level1Quest;
};

}  // namespace gw
