/*
 * Formats log lines and hands them to one process-wide sink, or to stderr while none is set, with
 * a single mutex guarding both writes and sink changes.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace gw::Log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void Write(LogLevel level, std::string_view source, std::string_view message) {
    std::string line;
    line.reserve(source.size() + message.size() + 3);
    line += '[';
    line += source;
    line += "] ";
    line += message;
    std::lock_guard lock(SinkMutex());
    if (auto& sink = CurrentSink()) {
        // The sink runs with the mutex held, so it must not call Write or SetSink itself.
        sink(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace gw::Log
