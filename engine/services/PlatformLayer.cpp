#include "platform/PlatformLayer.h"

#include "engine/services/ServicesModule.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PlayerDataStore.h"

namespace gw {

PlatformLayer& PlatformLayer::Current() { return CurrentServices().platform(); }

PlatformLayer::PlatformLayer(World* world, std::unique_ptr<PlayerDataStore> playerData, DeviceKind device,
                             Language language)
    : world_(world), playerData_(std::move(playerData)), device_(device), language_(language) {}

PlatformLayer::~PlatformLayer() = default;

void PlatformLayer::SetTimeScale(float scale) {
    timeScale_ = scale < 0 ? 0 : scale;
    if (World* w = world_ ? world_ : World::Current()) w->SetTimeScale(timeScale_);
}

void PlatformLayer::SetGlobalVolume(float volume) {
    globalVolume_ = volume;
    // The audio module owns the mix; the platform's volume is the one the game sets, so hand it on.
    Audio::SetGlobalVolume(volume);
}

void PlatformLayer::GameReady() {
    gameReady_ = true;
    Log::Info("PlatformLayer", "game ready");
}

}  // namespace gw
