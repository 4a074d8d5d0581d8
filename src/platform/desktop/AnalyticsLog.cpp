/*
 * Turns each event into one JSON line and appends it to the log. LogEvent stamps and formats the
 * line, then Append rotates the file if needed, repairs an unfinished last line and writes. The
 * file is opened and closed for each event, so no handle outlives a rotation. One flag, shared by
 * both methods, keeps a lasting failure from filling the program's log.
 */
#include "platform/desktop/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace wl {

AnalyticsLog::AnalyticsLog(std::string dataDir, Clock& clock, int64_t limitBytes)
    : path_(std::move(dataDir) + "/" + kFileName), clock_(clock), limit_(limitBytes) {}

std::string AnalyticsLog::TimeText(Clock& clock) {
    const int64_t now = clock.NowUnixMs();
    const LocalDateTime t = clock.ToLocal(now);
    const int64_t offset = clock.UtcOffsetSeconds(now) / 60;
    // The sign is printed separately, so hours and minutes come from the absolute value: -210
    // minutes gives "-03:30".
    const int64_t off = offset < 0 ? -offset : offset;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond, offset < 0 ? '-' : '+',
                  static_cast<int>(off / 60), static_cast<int>(off % 60));
    return buf;
}

std::string AnalyticsLog::Line(const std::string& time, const std::string& name,
                               const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json j;
    j["time"] = time;
    j["event"] = name;
    j["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) j["parameters"][k] = v;
    // Text that is not UTF-8 is written with replacement characters, never refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::string line = Line(TimeText(clock_), name, parameters);
    line.push_back('\n');
    // Such a line would not fit even in an empty file, and rotating for it would only push out
    // older events.
    if (static_cast<int64_t>(line.size()) > limit_) {
        LogWarning("analytics: the event " + name + " is larger than the log's limit and is dropped");
        return;
    }
    // A success clears the flag, so a later failure is reported again.
    if (Append(line)) failureLogged_ = false;
}

bool AnalyticsLog::Append(const std::string& line) {
    // Logs just the first of a row of failures and returns false, which leaves the flag set.
    auto fail = [this](const std::string& what) {
        if (!failureLogged_) LogWarning("analytics: " + what + " " + path_ + ": " + std::strerror(errno));
        failureLogged_ = true;
        return false;
    };
    struct stat st {};
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    bool closeLine = false;
    // With a limit of 100, a 90-byte file still takes a 10-byte line, while an 11-byte line makes
    // it rotate.
    if (exists && st.st_size + static_cast<int64_t>(line.size()) > limit_) {
        const std::string old = path_ + ".1";
        if (::rename(path_.c_str(), old.c_str()) != 0) return fail("cannot rotate");
    } else if (exists && st.st_size > 0) {
        // A crash in the middle of a write leaves a line without its end: close it first.
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // Preset to a line feed, so a failed read counts as a finished line and adds nothing.
            char last = '\n';
            if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') closeLine = true;
            ::close(fd);
        }
    }
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot open");
    const std::string text = closeLine ? "\n" + line : line;
    // One write of the whole line: O_APPEND keeps lines whole even with two games running.
    std::size_t done = 0;
    // A short write carries on at the first unwritten byte, and an interrupted one is tried again.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace wl
