// gloamward: parses the command line, builds the world in the chosen mode and runs the frame loop.
#include "engine/EngineSetup.h"
#include "engine/services/ServicesModule.h"
#include "engine/window/WindowedApp.h"
#include "platform/Log.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The values here are what a run without options uses. An empty screenshot path means that none is
// wanted.
struct AppOptions {
    bool headless = false;
    std::string scene = "Startup";
    std::uint64_t seed = 1;
    long frames = -1;  // -1: until the window closes (windowed) or 600 frames (headless)
    bool fullscreen = false;
    std::string screenshot;  // windowed: write the last frame here as PNG, then exit
    std::string dataDir;
    std::string assets;  // the Assets folder (scenes, templates, sounds, data)
    gw::ServicesOptions services = gw::ServicesOptions::ForPlayer();
};

// The defaults in this text are typed by hand: scene and seed repeat AppOptions, and the 60 frames
// repeat RunWindowed. A change there has to be made here too.
void PrintHelp() {
    std::puts(
        "Usage: gloamward [options]\n"
        "  --headless          run without a window, sound device or GPU (fixed 1/60 s steps)\n"
        "  --scene NAME        first scene to load (default: Startup)\n"
        "  --seed N            seed of the random source (default: 1)\n"
        "  --frames N          run N frames, then exit\n"
        "  --fullscreen        start in full screen (F11 toggles it)\n"
        "  --screenshot FILE   write the last frame as a PNG file and exit (after --frames N, default 60)\n"
        "  --device KIND       desktop (keyboard and mouse) or mobile (on-screen controls); default desktop\n"
        "  --platform-language NAME   the platform's language (English name, e.g. Russian); default: system\n"
        "  --data-dir DIR      folder for saves, preferences and analytics; default: the user data folder\n"
        "  --ad-delay S        seconds an ad takes to load (default 1)\n"
        "  --ad-duration S     seconds an ad covers the screen (default 3)\n"
        "  --help              show this text");
}

// The game's data: GLOAMWARD_ASSETS when set, else an Assets folder beside the executable or two levels up (a build
// folder inside the source tree), else the source tree the executable was built from.
std::string FindAssets(const char* argv0) {
    namespace fs = std::filesystem;
    // Returned as given, without looking for a Scenes folder in it; an empty value counts as
    // unset.
    if (const char* env = std::getenv("GLOAMWARD_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link exists on Linux and names the real executable however it was started. Where it
    // cannot be read, the path comes from argv[0], resolved against the current folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // For /src/build/bin/gloamward the folders tried are /src/build/bin, then /src.
    for (fs::path dir : {exe.parent_path(), exe.parent_path().parent_path().parent_path()}) {
        // Looks for Scenes inside Assets, so an unrelated folder named Assets is passed over. With
        // the error code given, a missing path yields false and does not throw.
        if (fs::is_directory(dir / "Assets" / "Scenes", ec)) return (dir / "Assets").string();
    }
    return GW_SOURCE_DIR "/Assets";
}

// Accepts a whole decimal number and nothing around it: "12x", "+5", " 5", an empty text and a
// value too large for the type all return false. Callers must test the result before using `out`,
// because "12x" still stores 12 there.
bool ParseNumber(const char* text, long long& out) {
    auto [p, ec] = std::from_chars(text, text + std::strlen(text), out);
    return ec == std::errc() && *p == '\0';
}

// The player's build: a window, device sound and real time. The window is opened before the world (the renderer
// needs its context) and closed after it.
int RunWindowed(const AppOptions& opt) {
    gw::WindowedOptions wopt;
    wopt.window.fullscreen = opt.fullscreen;
    std::string error;
    auto app = gw::WindowedApp::Open(wopt, error);
    if (!app) {
        std::fprintf(stderr, "gloamward: %s (--headless runs without a window)\n", error.c_str());
        return 1;
    }
    gw::WorldOptions wo;
    wo.assetsRoot = opt.assets;
    wo.dataDir = opt.dataDir;
    wo.seed = opt.seed;
    wo.headless = false;
    // Declared after `app`, so the early return below also destroys the world first, while the
    // window and its renderer still exist.
    auto world = gw::CreateWorld(wo);
    // The order matters: a failed Attach skips the scene load, and either failure leaves its
    // reason in `error`.
    if (!app->Attach(*world, error) || !world->LoadSceneNow(opt.scene, error)) {
        std::fprintf(stderr, "gloamward: %s\n", error.c_str());
        return 1;
    }
    long frames = opt.frames;
    // A screenshot needs a last frame, which an endless run does not have.
    if (!opt.screenshot.empty() && frames < 0) frames = 60;
    for (long f = 0; frames < 0 || f < frames; ++f) {
        // The capture is requested before the frame is drawn: with 60 frames that is at f = 59,
        // just ahead of the last Frame call.
        if (!opt.screenshot.empty() && f + 1 == frames) app->renderer()->CaptureNextFrame();
        if (!app->Frame()) break;
    }
    int rc = 0;
    if (!opt.screenshot.empty()) {
        const auto& frame = app->renderer()->lastCapture();
        // No capture exists when the loop ended before the last frame, or with --frames 0, where
        // it never ran. Both give exit code 1.
        if (!frame || !gw::WritePng(*frame, opt.screenshot, error)) {
            std::fprintf(stderr, "gloamward: no screenshot written: %s\n", frame ? error.c_str() : "no frame was drawn");
            rc = 1;
        }
    }
    world.reset();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` on to the value, so the loop does not read it as an option next. A missing
        // value ends the program with code 2, the code for a bad command line; failures after
        // parsing, such as a scene that does not load, give 1.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "gloamward: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Acts as soon as it is met, so arguments after it are not checked.
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--scene") {
            opt.scene = value("--scene");
        } else if (a == "--seed") {
            // Negative numbers are refused because the cast to unsigned would turn -1 into a huge
            // seed.
            if (!ParseNumber(value("--seed"), n) || n < 0) {
                std::fprintf(stderr, "gloamward: --seed takes a whole number\n");
                return 2;
            }
            opt.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--frames") {
            // Negative values are refused, which keeps -1 free to mean that no count was given.
            if (!ParseNumber(value("--frames"), n) || n < 0) {
                std::fprintf(stderr, "gloamward: --frames takes a whole number\n");
                return 2;
            }
            opt.frames = static_cast<long>(n);
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--screenshot") {
            opt.screenshot = value("--screenshot");
        } else if (a == "--device") {
            opt.services.device = value("--device");
            if (opt.services.device != "desktop" && opt.services.device != "mobile") {
                std::fprintf(stderr, "gloamward: --device takes desktop or mobile\n");
                return 2;
            }
        } else if (a == "--platform-language") {
            opt.services.platformLanguage = value("--platform-language");
        } else if (a == "--data-dir") {
            opt.dataDir = value("--data-dir");
        } else if (a == "--ad-delay" || a == "--ad-duration") {
            const char* text = value(a.c_str());
            char* end = nullptr;
            double seconds = std::strtod(text, &end);
            // strtod stops at the first character it cannot use, so "2s" leaves `end` on the "s"
            // and is refused. Zero is allowed.
            if (!end || *end != '\0' || seconds < 0) {
                std::fprintf(stderr, "gloamward: %s takes a number of seconds\n", a.c_str());
                return 2;
            }
            (a == "--ad-delay" ? opt.services.ads.loadDelay : opt.services.ads.showDuration) = seconds;
        } else {
            std::fprintf(stderr, "gloamward: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }

    opt.assets = FindAssets(argc > 0 ? argv[0] : "gloamward");
    // Set ahead of CreateWorld on both the windowed and the headless path.
    gw::SetServicesOptions(opt.services);
    if (!opt.headless) return RunWindowed(opt);
    if (!opt.screenshot.empty()) {
        std::fprintf(stderr, "gloamward: --screenshot needs the window (leave out --headless)\n");
        return 2;
    }
    gw::WorldOptions wo;
    wo.assetsRoot = opt.assets;
    wo.dataDir = opt.dataDir;
    wo.seed = opt.seed;
    wo.headless = true;
    auto world = gw::CreateWorld(wo);
    std::string error;
    if (!world->LoadSceneNow(opt.scene, error)) {
        std::fprintf(stderr, "gloamward: %s\n", error.c_str());
        return 1;
    }
    // Without a window nothing would end an endless run, so a missing count becomes 600 steps: 10
    // seconds of game time at 1/60 s each.
    long frames = opt.frames < 0 ? 600 : opt.frames;
    for (long f = 0; f < frames; ++f) world->Step();
    return 0;
}
