#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace wl {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = std::getenv("WORDLAMP_QUIET") ? LogLevel::Info : LogLevel::Debug;
    // The last line written to stderr and how often it came again since: a fault that repeats
    // a line a million times is one line and a count, not a full disk.
    std::string lastLine;
    LogLevel lastLevel = LogLevel::Debug;
    std::size_t repeats = 0;
    ~LogState() { WriteRepeats(); }
    void WriteRepeats() {
        if (repeats == 0) return;
        std::string line = std::string(Prefix(lastLevel)) + "(the line above came " +
                           std::to_string(repeats) + " more time" + (repeats == 1 ? "" : "s") + ")\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        repeats = 0;
    }
    static const char* Prefix(LogLevel level);
};

// Built on first call, so logging also works during static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

const char* LogState::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    LogState& state = State();
    // The lock is held while the sink runs so that lines from worker threads never interleave;
    // a sink must therefore not log itself.
    std::lock_guard<std::mutex> lock(state.mutex);
    if (level < state.minimum) return;
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    if (level == state.lastLevel && message == state.lastLine) {
        ++state.repeats;
        return;
    }
    state.WriteRepeats();
    state.lastLevel = level;
    state.lastLine.assign(message);
    std::string line = LogState::Prefix(level);
    line.append(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void FlushLog() {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.WriteRepeats();
    // The count is written; a later same line starts a new run.
    state.lastLine.clear();
    std::fflush(stderr);
}

// Returns the old sink so that a caller can put it back; an empty one restores stderr.
LogSink SetLogSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    LogSink previous = std::move(state.sink);
    state.sink = std::move(sink);
    return previous;
}

void SetLogLevel(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.minimum = minimum;
}

std::string ClipForLog(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // With a limit of 2, "aé" (3 bytes) is cut to "a", and 2 more bytes are reported.
    std::size_t cut = maxBytes;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

}  // namespace wl
