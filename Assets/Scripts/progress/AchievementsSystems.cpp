/*
 * Looks up each entry's key in the player store in one pass at start and turns the answer into
 * icon visibility and image opacity, writing nothing back to the store.
 */
#include "AchievementsSystems.h"

#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"

namespace gw {

namespace {
constexpr float kUnlockedAlpha = 0.7f;
constexpr float kLockedAlpha = 0.3f;
}  // namespace

void AchievementsSystems::Reflect(Reflector& r) { r.Field("achievements", achievements); }

void AchievementsSystems::Start() {
    PlayerDataStore& store = PlatformLayer::Current().playerData();
    for (AchievementData& entry : achievements) {
        // Presence only: a flag stored as 0 still counts.
        const bool unlocked = store.HasKey(entry.achievementNamePrefsKey);
        // Icon and image are tested separately, so an entry with only one of them set still shows
        // its state.
        if (entry.iconObject) entry.iconObject->SetActive(unlocked);
        if (Image* image = entry.image.Get()) {
            // The colour is edited in a local copy, so the new alpha takes effect only through
            // SetColor.
            Color c = image->color();
            c.a = unlocked ? kUnlockedAlpha : kLockedAlpha;
            image->SetColor(c);
        }
    }
}

}  // namespace gw
