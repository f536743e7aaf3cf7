#pragma once
// One logger for every diagnostic line. Each line starts with the class name in square brackets:
// "[LanguageSetiing] Язык выбран: English". Game texts are Russian and are passed through as written.
#include <functional>
#include <string>
#include <string_view>

namespace gw {

enum class LogLevel { Plain, Warning, Error };

namespace Log {
/// Writes "[source] message" at the given level.
void Write(LogLevel level, std::string_view source, std::string_view message);
inline void Info(std::string_view source, std::string_view message) { Write(LogLevel::Plain, source, message); }
inline void Warning(std::string_view source, std::string_view message) { Write(LogLevel::Warning, source, message); }
inline void Error(std::string_view source, std::string_view message) { Write(LogLevel::Error, source, message); }

/// A sink receives the finished line ("[source] message"). With no sink set, lines go to stderr.
/// Tests set a sink to read what was logged; returns the previous sink.
using Sink = std::function<void(LogLevel, const std::string& line)>;
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace gw
