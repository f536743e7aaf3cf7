#pragma once
// The coins the player holds in this level (not persisted). Its own issue fills in the behaviour; for now the
// operations other code calls exist and do nothing.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/UI.h"

namespace gw {

class CoinManager : public Behaviour {
    GW_COMPONENT(CoinManager)
public:
    void Reflect(Reflector& r) override;

    /// One coin collected.
    void AddCoin();

    /// Coins held; the player's rules subtract one per cola and rewrite `coinText` themselves.
    int coinCount = 0;
    Ref<Text> coinText;
    Ref<AudioSource> coinAudio;
    Ref<GameObject> coinAchievementPanel;
};

}  // namespace gw
