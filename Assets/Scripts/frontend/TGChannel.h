#pragma once
// The news-channel button: opens the Russian-language channel when the platform's language (not the interface
// language) is Russian, the channel for every other language otherwise.
#include "platform/Component.h"

#include <string>

namespace gw {

class TGChannel : public Behaviour {
    GW_COMPONENT(TGChannel)
public:
    void Reflect(Reflector& r) override;

    void OpenChannel();

    /// The studio's channel links, per-build settings (the defaults are placeholders).
    std::string russianChannelUrl = "https://example.com/gloamward/news-ru";
    std::string channelUrl = "https://example.com/gloamward/news";
};

}  // namespace gw
