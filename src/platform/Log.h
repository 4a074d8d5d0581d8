#pragma once
// Developer-facing log. Lines go to stderr by default; tests and tools can install a sink.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wl {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) {
    Log(LogLevel::Debug, m);
}
inline void LogInfo(std::string_view m) {
    Log(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
    Log(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
    Log(LogLevel::Error, m);
}

// `text` cut to at most `maxBytes` (at a character boundary), with a note of how much was cut, so
// that outside text of any length makes a log line of sane length.
std::string ClipForLog(std::string_view text, std::size_t maxBytes = 300);

// Writes the count of a repeated line still held back (lines to stderr only: the same line again
// and again is written once, then counted). Also done at exit.
void FlushLog();

// Replaces the sink (an empty function restores stderr). Returns the previous sink.
LogSink SetLogSink(LogSink sink);
// Lines below this level are dropped (default: Debug, or Info when WORDLAMP_QUIET is set).
void SetLogLevel(LogLevel minimum);

}  // namespace wl
