#include "TGChannel.h"

#include "platform/PlatformLayer.h"
#include "platform/SystemServices.h"

namespace gw {

void TGChannel::Reflect(Reflector& r) {
    r.Operation("OpenChannel", [this] { OpenChannel(); });
}

void TGChannel::OpenChannel() {
    // The platform's language, not the interface language the player picked.
    const bool russian = PlatformLayer::Current().language() == Language::Russian;
    SystemServices::Current().OpenURL(russian ? RussianChannelUrl : ChannelUrl);
}

}  // namespace gw
