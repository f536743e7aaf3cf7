#pragma once
// The platform services of one world: PlatformLayer (with the player data store), LocalPrefs, the ad service,
// analytics, localisation and the system services. Every world gets its own, so each test world starts fresh.
//
// Files in the user data folder (WorldOptions::dataDir, or SDL's preference path when that is empty):
// player_data.json, local_prefs.json, analytics.jsonl.
#include "engine/core/World.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Language.h"
#include "platform/LocalPrefs.h"
#include "platform/Localization.h"
#include "platform/PlatformLayer.h"
#include "platform/SystemServices.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gw {

/// Start-up settings of the services (the app fills them from its command line; tests leave the defaults).
struct ServicesOptions {
    std::string device;              // --device: "desktop" or "mobile"; empty: mobile on Android, else desktop
    std::string platformLanguage;    // --platform-language: English name or code; empty: the system locale
    std::string systemLanguage;      // the device's language, English name or code; empty: the system locale
    std::string streamingAssetsDir;  // the read-only data folder; empty: <assetsRoot>/StreamingAssets
    std::string termsFile;           // the term table; empty: <assetsRoot>/Localization/terms.csv
    AdTimings ads;                   // all zero by default: ads load and end on the next frame

    /// The ad timings a player sees (the app's defaults).
    static ServicesOptions ForPlayer();
};

/// The options that InstallServicesModule gives every new world (set once by the app before creating it).
void SetServicesOptions(const ServicesOptions& options);
const ServicesOptions& GetServicesOptions();

class ServicesModule : public EngineModule {
public:
    /// `world` null: a detached set of services with nothing written to disk.
    ServicesModule(World* world, ServicesOptions options);
    ~ServicesModule() override;

    /// The services of `world`, null when none are installed.
    static ServicesModule* Of(const World& world);

    /// Replaces every service with a fresh one built from `options` (handlers and unsaved values are dropped).
    void Reset(ServicesOptions options);
    const ServicesOptions& options() const { return options_; }

    PlatformLayer& platform() { return *platform_; }
    LocalPrefs& localPrefs() { return *localPrefs_; }
    AdService& ads() { return *ads_; }
    Analytics& analytics() { return *analytics_; }
    Localization& localization() { return *localization_; }
    SystemServices& system() { return *system_; }

    /// The user data folder; empty for detached services or when no folder could be found.
    const std::filesystem::path& dataDir();

    /// Ad timing on real time, so it runs on while game time is stopped.
    void OnLateFrame(World&) override;

private:
    void Build();

    World* world_;
    ServicesOptions options_;
    std::optional<std::filesystem::path> dataDir_;
    std::unique_ptr<PlatformLayer> platform_;
    std::unique_ptr<LocalPrefs> localPrefs_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<SystemServices> system_;
};

/// Installs the services into `world` (once) with GetServicesOptions().
void InstallServicesModule(World& world);
/// The current world's services; a detached set (error line, once) when it has none.
ServicesModule& CurrentServices();

/// The device's language from the system locale (SDL's preferred locales, then LC_ALL, LC_MESSAGES, LANG).
Language LanguageFromSystemLocale();

}  // namespace gw
