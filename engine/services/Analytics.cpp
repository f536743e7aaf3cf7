/*
 * Appends design events to a local file as JSON, one object with a UTC time and a name per line.
 * Start has to come first, as events sent before it are dropped with a warning. Each event asks
 * for the path anew, then opens, appends to and closes the file.
 */
#include "platform/Analytics.h"

#include "engine/services/ServicesModule.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace gw {
namespace {
constexpr const char* kSource = "Analytics";

// UTC with milliseconds, ISO 8601: "2025-01-31T12:00:00.250Z".
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The remainder is the fraction of the second: 1738324800250 ms leaves 250, printed as ".250".
    const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}
}  // namespace

Analytics& Analytics::Current() { return CurrentServices().analytics(); }

Analytics::Analytics(std::function<std::string()> locateFile) : locateFile_(std::move(locateFile)) {}

void Analytics::Start() { started_ = true; }

void Analytics::SendDesignEvent(const std::string& name) {
    if (!started_) {
        Log::Warning(kSource, "design event \"" + name + "\" dropped: the service is not started");
        return;
    }
    const std::string path = locateFile_ ? locateFile_() : std::string();
    // An empty path, or no locator at all, turns recording off without a log line.
    if (path.empty()) return;
    nlohmann::json line = {{"time", UtcNow()}, {"name", name}};
    // The replace handler substitutes invalid UTF-8 in the name, where the default one would
    // throw. Indent -1 keeps the object on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    // The result in ec is not read: if the folder is missing, fopen fails below and is logged
    // there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // One append of the whole line, so a reader never sees half an event from this process.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) {
        Log::Warning(kSource, "could not append to " + path);
    }
    if (f) std::fclose(f);
}

}  // namespace gw
