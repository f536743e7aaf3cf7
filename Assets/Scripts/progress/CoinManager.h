#pragma once
// The coins the player holds in this level (not persisted): the count, its label, a sound per coin, and the
// achievement "coins" the first time 11 are held at once.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

namespace gw {

class CoinManager : public Behaviour {
    GW_COMPONENT(CoinManager)
public:
    void Reflect(Reflector& r) override;
    void Start() override;

    /// One coin collected (the caller destroys the coin): count, label, sound, and the 11-coin achievement.
    void AddCoin();

    /// Coins held; a value set in the scene is the starting count. The player's rules subtract one per cola and
    /// rewrite `coinText` themselves.
    int coinCount = 0;
    Ref<Text> coinText;
    Ref<AudioSource> coinAudio;
    Ref<GameObject> coinAchievementPanel;

private:
    void ShowCount();
    Sequence ShowCoinAchievementPanel();
};

}  // namespace gw
