#pragma once
// The ad service: interstitials and rewarded videos. No ad network is reachable from here, so a local service
// keeps the whole contract: loading takes a set time, showing covers the screen with a placeholder for a set time
// in real seconds, and every event reaches its handlers on the main thread, from the frame loop (never from
// inside the call that caused it).
//
//   initId_ = AdService::Current().initializationFinished.Add(this, &RevlaneInit::OnInitializationFinished);
//   AdService::Current().Start(appKey, AdKind::Interstitial | AdKind::RewardedVideo);
#include "platform/ServiceEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gw {

/// Ad kinds and their mask bits.
struct AdKind {
    static constexpr int Interstitial = 1;
    static constexpr int RewardedVideo = 4;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdInitializationFinishedArgs {
    /// Empty when initialisation succeeded; the event is raised either way.
    std::vector<AdError> errors;
};
struct RewardedVideoLoadedArgs {};
struct RewardedVideoFinishedArgs {};

/// Delays of the local service, in real seconds.
struct AdTimings {
    double initDelay = 0;     // from Start to initialisation finished
    double loadDelay = 0;     // from Preload to loaded
    double showDuration = 0;  // how long a shown ad covers the screen
};

class AdService {
public:
    /// The current world's ad service.
    static AdService& Current();

    /// `realClock` gives real seconds (it keeps running while the time scale is 0).
    AdService(AdTimings timings, std::function<double()> realClock);

    ServiceEvent<AdService, AdInitializationFinishedArgs> initializationFinished;
    ServiceEvent<AdService, RewardedVideoLoadedArgs> rewardedVideoLoaded;
    ServiceEvent<AdService, RewardedVideoFinishedArgs> rewardedVideoFinished;

    /// Starts the service for the kinds in `kindMask`. Initialisation finished is raised once initialisation ends,
    /// also when it ends with errors (an empty key, no known kind). A second Start raises it again.
    void Start(const std::string& appKey, int kindMask);
    /// Starts loading one ad of `kind` (needs the service initialised for that kind). Loading or loaded: no-op.
    void Preload(int kind);
    bool IsLoaded(int kind) const;
    /// Shows the loaded interstitial; it is no longer loaded afterwards. Not loaded, or an ad showing: refused.
    void ShowInterstitial();
    /// Shows the loaded rewarded video; rewarded video finished is raised when it ends.
    void ShowRewardedVideo();

    /// True while a placeholder ad covers the screen (the renderer draws it full-screen).
    bool IsShowing() const { return showingKind_ != 0; }
    /// The kind on screen, 0 when none.
    int showingKind() const { return showingKind_; }
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }

    /// Engine side, once per frame: completes whatever is due by the real clock. Work queued during this call
    /// (by a handler) waits for the next one, so zero delays still advance one frame per step.
    void Tick();

private:
    enum class Op { InitDone, LoadDone, ShowDone };
    struct Pending {
        Op op;
        int kind;
        double due;
        std::uint64_t order;
    };
    void Queue(Op op, int kind, double delay);
    void Complete(const Pending& p);
    bool KnownKind(int kind) const { return kind == AdKind::Interstitial || kind == AdKind::RewardedVideo; }
    void Show(int kind, const char* what);

    AdTimings timings_;
    std::function<double()> clock_;
    std::string appKey_;
    bool initialized_ = false;
    int enabledKinds_ = 0;
    std::vector<AdError> initErrors_;
    int loadedKinds_ = 0;
    int loadingKinds_ = 0;
    int showingKind_ = 0;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace gw
