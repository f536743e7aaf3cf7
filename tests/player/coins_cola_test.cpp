// Coins and the cola machine as the player uses them: a collected coin counts, sounds and is destroyed (also
// without a holder); a purchase spends one coin by writing the coin holder and its label directly and sounds the
// machine; a refusal spends nothing and plays the error sound.
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "platform/Audio.h"
#include "platform/UI.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using testing::Body;
using testing::PlayerRig;

// Builds a shop scene of a cola machine, a coin holder with label and sound, and a player rig,
// then checks what pressing use on them does. Tests arrange the scene first, call Begin, and then
// Use a target; results are read back from the coin count, the label text and the number of plays
// per clip name. The scene keeps raw pointers into objects owned by the world, so the TestWorld is
// declared before it. The last two tests take a bare PlayerRig instead, to leave out the machine's
// component or the coin holder.
struct ColaScene {
    explicit ColaScene(TestWorld& tw, int coinCount) : r(tw) {
        machine = &r.Ahead("Machine", "BuyCola");
        vendor = &tw.Add<BuyCola>(*machine);
        // One source serves both machine clips; the distinct clip names let SoundPlays tell a
        // purchase from a refusal.
        vendor->colaAudio = &tw.Add<AudioSource>(*machine);
        vendor->buyAudio = AudioClipRef(AudioClip::Create("buy", 0.1f));
        vendor->errorAudio = AudioClipRef(AudioClip::Create("error", 0.1f));
        GameObject& holder = tw.Create("Coins");
        coins = &tw.Add<CoinManager>(holder);
        coins->coinCount = coinCount;
        // The label is created without text, so the "2" expected after Begin must come from the
        // holder's own start.
        coins->coinText = &tw.Add<Text>(tw.Create("CoinLabel"));
        AudioSource& coinSound = tw.Add<AudioSource>(holder);
        coinSound.SetClip(AudioClipRef(AudioClip::Create("coin", 0.1f)));
        coins->coinAudio = &coinSound;
        r.player->coinManager = coins;
    }
    PlayerRig r;
    GameObject* machine = nullptr;
    BuyCola* vendor = nullptr;
    CoinManager* coins = nullptr;
};

TEST(CoinsAndCola, TwoCoinsBuyTwoColasAndTheThirdIsRefused) {
    TestWorld tw;
    ColaScene s(tw, 2);
    s.r.Begin();
    EXPECT_EQ(s.coins->coinText->text(), "2") << "the holder shows its starting count";
    s.r.Use(*s.machine);
    EXPECT_EQ(s.coins->coinCount, 1);
    EXPECT_EQ(s.coins->coinText->text(), "1") << "the label drops at once";
    EXPECT_EQ(s.r.tw.SoundPlays("buy"), 1);
    EXPECT_FALSE(s.r.player->currentHighlighted);
    s.r.Use(*s.machine);
    EXPECT_EQ(s.coins->coinCount, 0);
    EXPECT_EQ(s.coins->coinText->text(), "0");
    EXPECT_EQ(s.r.tw.SoundPlays("buy"), 2);
    EXPECT_EQ(s.r.tw.SoundPlays("coin"), 0) << "spending is not collecting";
    EXPECT_EQ(s.r.tw.SoundPlays("error"), 0);

    // The label already reads "0", so a rewrite with the same number would go unnoticed; a marker
    // text exposes it.
    s.coins->coinText->SetText("unchanged");
    s.r.Use(*s.machine);
    EXPECT_EQ(s.coins->coinCount, 0) << "refused: nothing spent";
    EXPECT_EQ(s.coins->coinText->text(), "unchanged") << "a refusal does not rewrite the label";
    EXPECT_EQ(s.r.tw.SoundPlays("error"), 1);
    EXPECT_EQ(s.r.tw.SoundPlays("buy"), 2);
    EXPECT_FALSE(s.r.player->currentHighlighted);
}

TEST(CoinsAndCola, WithoutACoinHolderTheMachineAlwaysRefuses) {
    TestWorld tw;
    ColaScene s(tw, 5);
    // The holder still owns 5 coins, so the refusal can only come from the player's missing link
    // to it.
    s.r.player->coinManager = nullptr;
    s.r.Begin();
    s.r.Use(*s.machine);
    EXPECT_EQ(s.coins->coinCount, 5);
    EXPECT_EQ(s.coins->coinText->text(), "5");
    EXPECT_EQ(s.r.tw.SoundPlays("error"), 1);
    EXPECT_EQ(s.r.tw.SoundPlays("buy"), 0);
}

TEST(CoinsAndCola, ACollectedCoinCountsSoundsAndIsDestroyed) {
    TestWorld tw;
    ColaScene s(tw, 3);
    GameObject& coin = s.r.Thing("Coin", "Coin", Vector3(0, 0.25f, 1.5f));
    // Moved 3 units sideways from the coin, so that the machine does not stand in the line of
    // sight to it.
    s.machine->SetPosition(Vector3(3, 0.25f, 1.5f));
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> coinRef(&coin);
    s.r.Begin();
    s.r.Use(coin);
    EXPECT_EQ(s.coins->coinCount, 4);
    EXPECT_EQ(s.coins->coinText->text(), "4");
    EXPECT_EQ(s.r.tw.SoundPlays("coin"), 1);
    // Destruction takes effect at the end of the frame, hence the step before the check.
    tw.Step();
    EXPECT_FALSE(coinRef);
    s.r.Use(*s.machine);
    EXPECT_EQ(s.coins->coinCount, 3) << "the collected coin buys a cola";
    EXPECT_EQ(s.r.tw.SoundPlays("buy"), 1);
}

TEST(CoinsAndCola, AMachineWithoutItsComponentKeepsTheHighlight) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& machine = r.Ahead("Machine", "BuyCola");
    r.Begin();
    r.Use(machine);
    // A completed purchase or refusal clears the highlight; here neither can happen, so it stays.
    EXPECT_EQ(r.player->currentHighlighted.Get(), &machine);
}

TEST(CoinsAndCola, WithoutACoinHolderACoinIsStillDestroyed) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& coin = r.Ahead("Coin", "Coin");
    const Ref<GameObject> coinRef(&coin);
    r.Begin();
    r.Use(coin);
    tw.Step();
    EXPECT_FALSE(coinRef);
    EXPECT_FALSE(r.player->currentHighlighted);
}

}  // namespace
}  // namespace gw
