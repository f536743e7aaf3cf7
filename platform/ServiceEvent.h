#pragma once
// An event of a platform service with any number of handlers. Handlers take the sender and the event data, are
// called on the main thread in the order they were added, and are removed by the id that Add returned.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gw {

/// Names one handler of one event. Ids are unique in the process, so a stale id never removes another handler.
using SubscriptionId = std::uint64_t;

namespace detail {
inline SubscriptionId NextSubscriptionId() {
    static SubscriptionId next = 0;
    return ++next;
}
}  // namespace detail

template <class Sender, class Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& e)>;

    SubscriptionId Add(Handler handler) {
        SubscriptionId id = detail::NextSubscriptionId();
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    /// Adds a member function of `target`; remove it before `target` dies (OnDestroy).
    template <class T>
    SubscriptionId Add(T* target, void (T::*fn)(Sender&, const Args&)) {
        return Add([target, fn](Sender& s, const Args& e) { (target->*fn)(s, e); });
    }
    /// Removes the handler; an unknown or already removed id is ignored.
    void Remove(SubscriptionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    std::size_t handlerCount() const { return entries_.size(); }

    /// Calls every handler present when raising began. A handler removed by an earlier one is not called; one
    /// added while raising is called from the next raise on.
    void Raise(Sender& sender, const Args& e) {
        std::vector<SubscriptionId> ids;
        ids.reserve(entries_.size());
        for (const auto& entry : entries_) ids.push_back(entry.id);
        for (SubscriptionId id : ids) {
            Handler h;
            for (const auto& entry : entries_)
                if (entry.id == id) {
                    h = entry.handler;
                    break;
                }
            if (h) h(sender, e);
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace gw
