#pragma once
// The publishing platform's service layer: one entry point to the player data store, its own time scale, the
// global volume, the device kind, the platform language and the game-ready signal.
//
//   PlatformLayer::Current().SetTimeScale(0);
//   int money = PlatformLayer::Current().playerData().GetInt("money", 0);
#include "platform/Language.h"

#include <memory>

namespace gw {

class PlayerDataStore;
class World;

enum class DeviceKind { Desktop, Mobile };

class PlatformLayer {
public:
    /// The current world's platform layer.
    static PlatformLayer& Current();

    /// `world` is the world whose engine clock the time scale drives (null: the current world's).
    PlatformLayer(World* world, std::unique_ptr<PlayerDataStore> playerData, DeviceKind device, Language language);
    ~PlatformLayer();
    PlatformLayer(const PlatformLayer&) = delete;
    PlatformLayer& operator=(const PlatformLayer&) = delete;

    PlayerDataStore& playerData() { return *playerData_; }

    /// The last value set here (1 at start). Setting the engine clock directly (Time::SetTimeScale) leaves it.
    float timeScale() const { return timeScale_; }
    /// Stores `scale` (negative counts as 0) and applies it to the engine clock.
    void SetTimeScale(float scale);

    /// The master volume as last set (1 at start; 1 is full volume); setting it sets the audio module's volume.
    float globalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float volume);

    DeviceKind deviceKind() const { return device_; }
    bool isMobile() const { return device_ == DeviceKind::Mobile; }
    void SetDeviceKind(DeviceKind kind) { device_ = kind; }

    /// The platform's language (from the system locale unless overridden at start-up).
    Language language() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }

    /// Tells the platform that the game is ready to play (a log line).
    void GameReady();
    bool gameReadySent() const { return gameReady_; }

private:
    World* world_;
    std::unique_ptr<PlayerDataStore> playerData_;
    float timeScale_ = 1;
    float globalVolume_ = 1;
    DeviceKind device_;
    Language language_;
    bool gameReady_ = false;
};

}  // namespace gw
