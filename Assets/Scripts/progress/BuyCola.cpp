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

void BuyCola::BuyCocoCola() {}

void BuyCola::PlayErrorSound() {}

}  // namespace gw
