/*
 * Opens web links and holds the system language and the streaming assets path. OpenURL checks the
 * link, records it and passes it to SDL if handing over is switched on.
 */
#include "platform/SystemServices.h"

#include "engine/services/ServicesModule.h"
#include "platform/Log.h"

#include <SDL.h>

#include <cctype>

namespace gw {
namespace {
constexpr const char* kSource = "SystemServices";

// Only web links leave the game: a scheme like file:, javascript: or a custom handler could start anything.
bool IsWebLink(const std::string& url) {
    const std::size_t colon = url.find(':');
    // A text such as "mailto:x" fails here. Near the end of the text compare simply sees fewer
    // characters, so "https:" fails too.
    if (colon == std::string::npos || url.compare(colon, 3, "://") != 0) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}
}  // namespace

SystemServices& SystemServices::Current() { return CurrentServices().system(); }

SystemServices::SystemServices(Language systemLanguage, std::string streamingAssetsPath, bool handOver)
    : language_(systemLanguage), streamingAssets_(std::move(streamingAssetsPath)), handOver_(handOver) {}

bool SystemServices::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning(kSource, "refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    // Recorded before the hand-over, so links that the system fails to open are kept as well.
    opened_.push_back(url);
    if (!handOver_) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(kSource, "the system could not open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace gw
