#pragma once
// The news-channel button: opens the Russian-language channel when the platform's language (not the interface
// language) is Russian, the channel for every other language otherwise.
#include "platform/Component.h"

namespace gw {

class TGChannel : public Behaviour {
    GW_COMPONENT(TGChannel)
public:
    void Reflect(Reflector& r) override;

    void OpenChannel();

    /// The studio's channel links: settings of the build, not of the scene (the component has no fields).
    /// Placeholders until the studio's links are known.
    static constexpr const char* RussianChannelUrl = "https://example.com/gloamward/news-ru";
    static constexpr const char* ChannelUrl = "https://example.com/gloamward/news";
};

}  // namespace gw
