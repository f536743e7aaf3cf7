/*
 * Answers a purchase at once with a sound and later with a cola, whose arrival moves the level's
 * progress on through Level1Quest.
 */
#include "BuyCola.h"

#include "Level1Quest.h"

namespace gw {

void BuyCola::Reflect(Reflector& r) {
    r.Field("spawnPoint", spawnPoint);
    r.Field("canvasBuy", canvasBuy);
    r.Field("cola", cola);
    r.Field("colaAudio", colaAudio);
    r.Field("buyAudio", buyAudio);
    r.Field("errorAudio", errorAudio);
    r.Field("level1Quest", level1Quest);
}

void BuyCola::BuyCocoCola() {
    StartSequence(SpawnColaWithDelay());
    if (colaAudio && buyAudio) colaAudio->PlayOneShot(buyAudio);
}

void BuyCola::PlayErrorSound() {
    if (colaAudio && errorAudio) colaAudio->PlayOneShot(errorAudio);
}

Sequence BuyCola::SpawnColaWithDelay() {
    co_await WaitForSeconds(2);
    // Without a spawn point no cola appears, but the task below is still reported.
    if (GameObject* point = spawnPoint.Get()) Instantiate(cola, point->position(), point->rotation());
    if (level1Quest) level1Quest->Level1Complete();
}

}  // namespace gw
