#pragma once
// Timed sequences: C++20 coroutines owned by the object of the component that started them.
//
//   Sequence LosePanel() { co_await WaitForSeconds(3); losePanel->SetActive(true); }
//   SequenceHandle h = StartSequence(LosePanel());
//
// - The first step runs at once, inside StartSequence, up to the first wait.
// - WaitForSeconds counts scaled game time (frozen at time scale 0); it resumes on the first frame on which the
//   game time since the wait began is at least the duration. WaitForSecondsRealtime counts real time. Neither
//   resumes in the frame in which the wait began.
// - NextFrame() resumes in the next frame; EndOfFrame() after this frame's rendering; `co_await handle` once that
//   sequence has finished or been stopped.
// - Switching the owning object off (also through a parent) or destroying it ends every sequence on it.
//   Disabling only the component does not.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace gw {

/// Names one started sequence. Default-constructed handles name nothing; stopping them does nothing.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

class Sequence {
public:
    struct promise_type {
        std::uint64_t id = 0;  // set by the scheduler when started
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, Sequence };
/// Registers the suspended sequence `h` with the scheduler under the given wait.
void SuspendSequence(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double amount,
                     std::uint64_t awaited);
bool SequenceFinished(std::uint64_t id);

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::uint64_t awaited = 0;
    bool await_ready() const noexcept {
        return kind == WaitKind::Sequence && (awaited == 0 || SequenceFinished(awaited));
    }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const { SuspendSequence(h, kind, amount, awaited); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {detail::WaitKind::GameSeconds, seconds}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {detail::WaitKind::RealSeconds, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
inline detail::WaitAwaiter operator co_await(SequenceHandle h) { return {detail::WaitKind::Sequence, 0, h.id}; }

}  // namespace gw
