/*
 * Builds and owns the platform services that belong to one world. Installation hands the
 * process-wide options to a new module, whose Build creates the services in a fixed order; Reset
 * runs Build again with other options. The file-backed services share one data folder, found on
 * first request and reached through small functions rather than fixed paths. Code that has no
 * world to pass asks CurrentServices, which falls back to a shared detached set.
 */
#include "engine/services/ServicesModule.h"

#include "engine/services/KeyValueFile.h"
#include "platform/Log.h"
#include "platform/PlayerDataStore.h"

#include <SDL.h>

#include <cctype>

namespace gw {
namespace fs = std::filesystem;

namespace {
ServicesOptions& ProcessOptions() {
    static ServicesOptions options;
    return options;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so a byte above 127 is made
    // unsigned first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

DeviceKind ParseDevice(const std::string& text) {
    const std::string t = Lower(text);
    if (t == "mobile") return DeviceKind::Mobile;
    if (t == "desktop") return DeviceKind::Desktop;
    // Empty text means that no choice was made and gets the platform's default silently; a word
    // such as "tablet" gets the same default after a warning.
    if (!t.empty()) Log::Warning("PlatformLayer", "unknown device kind \"" + text + "\"; expected desktop or mobile");
#if defined(__ANDROID__)
    return DeviceKind::Mobile;  // a touch-only system
#else
    return DeviceKind::Desktop;
#endif
}

Language ParseLanguage(const std::string& text, const char* what) {
    if (!text.empty()) {
        if (Language l = LanguageFromName(text); l != Language::Unknown) return l;
        Log::Warning("PlatformLayer", std::string("unknown ") + what + " \"" + text + "\"; using the system locale");
    }
    return LanguageFromSystemLocale();
}
}  // namespace

ServicesOptions ServicesOptions::ForPlayer() {
    ServicesOptions o;
    o.ads.initDelay = 0.5;
    o.ads.loadDelay = 1.0;
    o.ads.showDuration = 3.0;
    return o;
}

void SetServicesOptions(const ServicesOptions& options) { ProcessOptions() = options; }
const ServicesOptions& GetServicesOptions() { return ProcessOptions(); }

ServicesModule::ServicesModule(World* world, ServicesOptions options) : world_(world), options_(std::move(options)) {
    Build();
}

ServicesModule::~ServicesModule() = default;

ServicesModule* ServicesModule::Of(const World& world) { return world.GetModule<ServicesModule>(); }

// References taken earlier from platform(), ads() and the other getters dangle after this call.
// The data folder already found is kept.
void ServicesModule::Reset(ServicesOptions options) {
    options_ = std::move(options);
    Build();
}

const fs::path& ServicesModule::dataDir() {
    if (dataDir_) return *dataDir_;
    // Filled before the lookup, so an empty result is remembered too: a failed search warns once
    // and is not repeated.
    dataDir_.emplace();
    if (!world_) return *dataDir_;
    if (!world_->options().dataDir.empty()) {
        *dataDir_ = world_->options().dataDir;
    } else if (char* pref = SDL_GetPrefPath("", "Gloamward")) {
        *dataDir_ = pref;
        // SDL allocated this string, so SDL must free it; the path holds its own copy by now.
        SDL_free(pref);
    } else {
        Log::Warning("PlatformLayer", std::string("no user data folder (") + SDL_GetError() +
                                          "); player data is not kept after this run");
    }
    return *dataDir_;
}

void ServicesModule::Build() {
    // Tear down in reverse order of use: the player data store lives inside the platform layer.
    platform_.reset();
    localPrefs_.reset();
    ads_.reset();
    analytics_.reset();
    localization_.reset();
    system_.reset();

    // The path is worked out when the returned function is called, not here. An empty folder gives
    // an empty path, not a bare file name that would point into the working directory. The
    // function captures this module, so it must not be called after the module is gone.
    auto fileIn = [this](const char* name) {
        return [this, name]() -> fs::path {
            const fs::path& dir = dataDir();
            return dir.empty() ? fs::path() : dir / name;
        };
    };
    const fs::path assets = world_ ? fs::path(world_->options().assetsRoot) : fs::path("Assets");

    platform_ = std::make_unique<PlatformLayer>(
        world_, std::make_unique<PlayerDataStore>(std::make_unique<KeyValueFile>(fileIn("player_data.json"), "PlayerDataStore")),
        ParseDevice(options_.device), ParseLanguage(options_.platformLanguage, "platform language"));
    localPrefs_ = std::make_unique<LocalPrefs>(std::make_unique<KeyValueFile>(fileIn("local_prefs.json"), "LocalPrefs"));
    World* w = world_;
    // Without a world the clock stays at 0.0, so no time passes for the ads of a detached set.
    ads_ = std::make_unique<AdService>(options_.ads, [w] { return w ? w->realtime() : 0.0; });
    analytics_ = std::make_unique<Analytics>([f = fileIn("analytics.jsonl")] { return f().string(); });
    localization_ = std::make_unique<Localization>(
        options_.termsFile.empty() ? (assets / "Localization" / "terms.csv").string() : options_.termsFile);

    fs::path streaming = options_.streamingAssetsDir.empty() ? assets / "StreamingAssets" : fs::path(options_.streamingAssetsDir);
    std::error_code ec;
    // Normalising is purely textual, so "a/../b" becomes "b" without a look at the disk. If no
    // absolute path can be made, the configured one is used as it is.
    if (fs::path abs = fs::absolute(streaming, ec); !ec) streaming = abs.lexically_normal();
    system_ = std::make_unique<SystemServices>(ParseLanguage(options_.systemLanguage, "system language"),
                                               streaming.string(), world_ && !world_->options().headless);
}

void ServicesModule::OnLateFrame(World&) { ads_->Tick(); }

void InstallServicesModule(World& world) {
    // A second call keeps the services already installed; options set since then do not reach
    // them.
    if (ServicesModule::Of(world)) return;
    world.AddModule(std::make_unique<ServicesModule>(&world, GetServicesOptions()));
}

ServicesModule& CurrentServices() {
    if (World* w = World::Current())
        if (ServicesModule* m = ServicesModule::Of(*w)) return *m;
    // Built on first need and then shared by all callers without services, so they see each
    // other's values while the process runs.
    static ServicesModule detached(nullptr, ServicesOptions{});
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Error("PlatformLayer", "no services in the current world; using a detached set that saves nothing");
    }
    return detached;
}

}  // namespace gw
