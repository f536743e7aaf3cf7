/*
 * Simulates ads on a timer: starting, preloading and showing each put a completion into one
 * pending list, and Tick carries out those whose time has come and raises the events. Start has to
 * complete before Preload accepts a kind, and a kind has to be loaded before Show takes it. The
 * loading and loaded states are bit masks shared by these steps, and each showing uses up one
 * load. Even a zero delay waits for a Tick.
 */
#include "platform/Ads.h"

#include "engine/services/ServicesModule.h"
#include "platform/Log.h"

#include <algorithm>

namespace gw {
namespace {
constexpr const char* kSource = "AdService";
// Real time is summed from frame steps; a wait of exactly N steps must not miss by a rounding error.
constexpr double kClockEpsilon = 1e-6;
const char* KindName(int kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded video"; }
}  // namespace

AdService& AdService::Current() { return CurrentServices().ads(); }

AdService::AdService(AdTimings timings, std::function<double()> realClock)
    : timings_(timings), clock_(std::move(realClock)) {}

// A negative delay counts as zero. The rising order number settles ties between items due at the
// same moment and tells Tick which items are older than its current pass.
void AdService::Queue(Op op, int kind, double delay) {
    pending_.push_back({op, kind, clock_() + std::max(0.0, delay), nextOrder_++});
}

void AdService::Start(const std::string& appKey, int kindMask) {
    // The search for a pending InitDone covers the time between the first Start and its
    // completion, while initialized_ is still false.
    if (initialized_ || std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.op == Op::InitDone; })) {
        // Already started: the kinds stay; whoever waits for the event still gets it.
        Log::Info(kSource, "already started");
        Queue(Op::InitDone, 0, 0);
        return;
    }
    appKey_ = appKey;
    initErrors_.clear();
    constexpr int kKnown = AdKind::Interstitial | AdKind::RewardedVideo;
    if (appKey.empty()) initErrors_.push_back({1, "the application key is empty"});
    if ((kindMask & kKnown) == 0)
        initErrors_.push_back({2, "no known ad kind in the mask " + std::to_string(kindMask)});
    else if ((kindMask & ~kKnown) != 0)
        initErrors_.push_back({3, "unsupported ad kinds in the mask " + std::to_string(kindMask)});
    // With an empty key no kind is enabled, yet InitDone is still queued, so listeners learn of
    // the errors from the event. Unknown bits are dropped and the known ones stay enabled.
    enabledKinds_ = appKey.empty() ? 0 : (kindMask & kKnown);
    Queue(Op::InitDone, 0, timings_.initDelay);
}

void AdService::Preload(int kind) {
    if (!KnownKind(kind)) {
        Log::Warning(kSource, "cannot preload unknown ad kind " + std::to_string(kind));
        return;
    }
    if (!initialized_ || (enabledKinds_ & kind) == 0) {
        Log::Warning(kSource, std::string("cannot preload an ") + KindName(kind) + ": not started for it");
        return;
    }
    // A kind that is loaded or loading is left alone without a log line, so it has at most one
    // LoadDone pending.
    if ((loadedKinds_ | loadingKinds_) & kind) return;
    loadingKinds_ |= kind;
    Queue(Op::LoadDone, kind, timings_.loadDelay);
}

bool AdService::IsLoaded(int kind) const { return KnownKind(kind) && (loadedKinds_ & kind) != 0; }

void AdService::ShowInterstitial() { Show(AdKind::Interstitial, "an interstitial"); }
void AdService::ShowRewardedVideo() { Show(AdKind::RewardedVideo, "a rewarded video"); }

void AdService::Show(int kind, const char* what) {
    if (!IsLoaded(kind)) {
        Log::Warning(kSource, std::string("cannot show ") + what + ": none is loaded");
        return;
    }
    if (IsShowing()) {
        Log::Warning(kSource, std::string("cannot show ") + what + ": an ad is already on screen");
        return;
    }
    // The load is spent when the showing starts, so the same kind can be preloaded again while it
    // is on screen.
    loadedKinds_ &= ~kind;
    showingKind_ = kind;
    Queue(Op::ShowDone, kind, timings_.showDuration);
}

void AdService::Complete(const Pending& p) {
    switch (p.op) {
        case Op::InitDone: {
            initialized_ = true;
            // The event takes a copy before the list is cleared, so an InitDone queued by a
            // repeated Start reports no errors.
            AdInitializationFinishedArgs args{initErrors_};
            initErrors_.clear();
            for (const AdError& e : args.errors) Log::Warning(kSource, "initialisation error: " + e.message);
            initializationFinished.Raise(*this, args);
            break;
        }
        case Op::LoadDone:
            loadingKinds_ &= ~p.kind;
            loadedKinds_ |= p.kind;
            if (p.kind == AdKind::RewardedVideo) rewardedVideoLoaded.Raise(*this, {});
            break;
        case Op::ShowDone:
            // Cleared before the event is raised, so a handler can already show the next loaded
            // ad.
            showingKind_ = 0;
            if (p.kind == AdKind::RewardedVideo) rewardedVideoFinished.Raise(*this, {});
            break;
    }
}

void AdService::Tick() {
    const double now = clock_();
    // Items queued by handlers get this number or a higher one and wait for the next tick, so a
    // handler that keeps queueing with zero delay cannot hold the loop here.
    const std::uint64_t queuedBefore = nextOrder_;
    for (;;) {
        // The earliest due item queued before this tick began; handlers may queue more, for the next tick.
        auto next = pending_.end();
        // Earliest due time wins, then lowest order: an item due at 1.5 with order 7 runs before
        // one due at 2.0 with order 5.
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->order < queuedBefore && it->due <= now + kClockEpsilon &&
                (next == pending_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == pending_.end()) return;
        // Taken out of the list before Complete runs, since a handler may add to pending_; the
        // search then starts afresh.
        Pending p = *next;
        pending_.erase(next);
        Complete(p);
    }
}

}  // namespace gw
