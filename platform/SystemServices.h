#pragma once
// What the game asks of the operating system: opening a link, the device's language, the read-only data folder.
#include "platform/Language.h"

#include <string>
#include <vector>

namespace gw {

class SystemServices {
public:
    /// The current world's system services.
    static SystemServices& Current();

    /// `handOver`: give links to the system (windowed); otherwise they are only recorded (headless).
    SystemServices(Language systemLanguage, std::string streamingAssetsPath, bool handOver);

    /// Has the system open an http or https link; any other scheme is refused with a warning line. True when the
    /// link was handed over (or recorded, headless).
    bool OpenURL(const std::string& url);
    /// Links accepted so far, in order (what a headless run would have opened).
    const std::vector<std::string>& openedUrls() const { return opened_; }

    /// The device's system language as its English name ("Russian"; "Unknown" when not recognised).
    std::string systemLanguage() const { return LanguageName(language_); }
    Language systemLanguageKind() const { return language_; }
    void SetSystemLanguage(Language language) { language_ = language; }

    /// The read-only data folder (Assets/StreamingAssets beside the game unless set at start-up).
    const std::string& streamingAssetsPath() const { return streamingAssets_; }

private:
    Language language_;
    std::string streamingAssets_;
    bool handOver_;
    std::vector<std::string> opened_;
};

}  // namespace gw
