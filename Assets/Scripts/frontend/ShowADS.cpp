/*
 * Checks for a loaded interstitial once, at start, without retrying.
 */
#include "ShowADS.h"

#include "platform/Ads.h"

namespace gw {

void ShowADS::Start() {
    AdService& ads = AdService::Current();
    if (ads.IsLoaded(AdKind::Interstitial)) ads.ShowInterstitial();
}

}  // namespace gw
