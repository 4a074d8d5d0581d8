#include "platform/desktop/FreedesktopNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"

namespace wl {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr double kCallSeconds = 5;
}  // namespace

FreedesktopNotifications::FreedesktopNotifications(ProcessLauncher& launcher, Clock& clock,
                                                   std::string appName, std::string desktopEntry,
                                                   std::string program)
    : launcher_(launcher),
      clock_(clock),
      appName_(std::move(appName)),
      desktopEntry_(std::move(desktopEntry)),
      program_(std::move(program)) {}

std::string FreedesktopNotifications::GVariantString(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // A quote or backslash would otherwise end or alter the literal: a"b becomes "a\"b".
        if (ch == '"' || ch == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out.push_back(ch);  // UTF-8 passes as it is
        }
    }
    out.push_back('"');
    return out;
}

uint32_t FreedesktopNotifications::ParseNotifyAnswer(const std::string& output) {
    unsigned long id = 0;
    // Read into a wider type where the platform has one, so that a number beyond 32 bits is turned
    // down instead of cut to a wrong id.
    if (std::sscanf(output.c_str(), " (uint32 %lu,)", &id) != 1 || id > 0xffffffffUL) return 0;
    return static_cast<uint32_t>(id);
}

std::vector<std::string> FreedesktopNotifications::Call(const std::string& method,
                                                        std::vector<std::string> arguments) const {
    std::vector<std::string> argv = {program_,
                                     "call",
                                     "--session",
                                     "--timeout",
                                     "5",
                                     "--dest",
                                     kService,
                                     "--object-path",
                                     kPath,
                                     "--method",
                                     std::string(kService) + "." + method};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

int FreedesktopNotifications::Schedule(const NotificationRequest& request) {
    const int id = ++nextId_;
    // Stores the absolute due time; a negative delay counts as zero, so the request is due at the
    // next Poll.
    pending_.push_back({id, clock_.NowUnixMs() + std::max<int64_t>(0, request.delayMs), request});
    return id;
}

void FreedesktopNotifications::Cancel(int id) {
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; }),
        pending_.end());
    // No longer waiting, so it may have been handed to the service. A zero id means the answer is
    // still outstanding and there is nothing to close yet.
    if (auto it = shown_.find(id); it != shown_.end()) {
        if (it->second)
            Close(it->second);
        else
            cancelled_[id] = true;  // closed as soon as the service tells its id
        shown_.erase(it);
    }
}

void FreedesktopNotifications::CancelAll() {
    pending_.clear();
    // The ids are copied first because Cancel erases from shown_, which would invalidate the
    // loop's iterator.
    std::vector<int> ids;
    for (const auto& [id, serverId] : shown_) ids.push_back(id);
    for (int id : ids) Cancel(id);
}

void FreedesktopNotifications::Poll() {
    const int64_t now = clock_.NowUnixMs();
    // Due requests leave pending_ before any is shown, so nothing that Show sets off can disturb
    // this loop.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueMs <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& p : due) Show(p.id, p.request);
}

std::vector<std::string> FreedesktopNotifications::NotifyCall(const NotificationRequest& r) const {
    std::string hints = "{'desktop-entry': <" + GVariantString(desktopEntry_) + ">}";
    const std::string icon = r.icon.empty() ? desktopEntry_ : r.icon;
    // The expiry as "int32 -1": a bare "-1" is taken by gdbus for an option.
    return Call("Notify", {GVariantString(appName_), "0", GVariantString(icon), GVariantString(r.title),
                           GVariantString(r.text), "[]", hints, "int32 -1"});
}

void FreedesktopNotifications::Show(int id, const NotificationRequest& r) {
    shown_[id] = 0;
    ProcessOptions options;
    options.timeoutSeconds = kCallSeconds * 2;
    launcher_.Start(
        NotifyCall(r),
        [this, id, alive = std::weak_ptr<bool>(alive_)](const ProcessResult& result) {
            if (alive.expired()) return;
            if (!result.ok()) {
                Failed(result);
                shown_.erase(id);
                cancelled_.erase(id);
                return;
            }
            serviceMissingLogged_ = false;
            const uint32_t serverId = ParseNotifyAnswer(result.output);
            if (cancelled_.erase(id)) {
                if (serverId) Close(serverId);
                return;
            }
            if (auto it = shown_.find(id); it != shown_.end()) it->second = serverId;
        },
        options);
}

std::string FreedesktopNotifications::CalendarTime(int64_t unixMs) {
    // Whole seconds, rounded up, so the moment is never before the one asked for.
    const auto seconds = static_cast<std::time_t>((unixMs + 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return buf;
}

void FreedesktopNotifications::HandOver() {
    if (pending_.empty()) return;
    // One timer of a fixed name: the next notification (the game keeps one waiting).
    const Pending& next =
        *std::min_element(pending_.begin(), pending_.end(),
                          [](const Pending& a, const Pending& b) { return a.dueMs < b.dueMs; });
    const int64_t due = std::max(next.dueMs, clock_.NowUnixMs() + 1000);
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--collect",
                                     "--quiet",
                                     std::string("--unit=") + kTimerUnit,
                                     "--on-calendar=" + CalendarTime(due),
                                     "--"};
    // The service manager expands $NAME in a command line when it runs it: "$$" keeps a "$".
    for (std::string arg : NotifyCall(next.request)) {
        for (std::size_t at = arg.find('$'); at != std::string::npos; at = arg.find('$', at + 2))
            arg.insert(at, 1, '$');
        argv.push_back(std::move(arg));
    }
    ProcessOptions options;
    options.timeoutSeconds = kCallSeconds;
    handingOver_ = true;
    launcher_.Start(
        argv,
        [this, alive = std::weak_ptr<bool>(alive_)](const ProcessResult& r) {
            if (alive.expired()) return;
            handingOver_ = false;
            if (r.ok()) {
                LogInfo(std::string("the daily notification waits in the user timer ") + kTimerUnit);
                return;
            }
            std::string why = r.error.substr(0, r.error.find('\n'));
            if (why.empty()) why = r.timedOut ? "no answer" : "exit " + std::to_string(r.exitCode);
            LogWarning("no user session manager takes the notification (" + why +
                       "); it is not shown once the game has closed");
        },
        options);
}

void FreedesktopNotifications::TakeBack() {
    ProcessOptions options;
    options.timeoutSeconds = kCallSeconds;
    // Quiet when there is no such timer or no session manager: the hand-over says so on closing.
    launcher_.Start(
        {"systemctl", "--user", "stop", std::string(kTimerUnit) + ".timer"},
        [](const ProcessResult& r) {
            if (!r.ok()) LogDebug("no earlier notification timer to stop");
        },
        options);
}

void FreedesktopNotifications::Close(uint32_t serverId) {
    ProcessOptions options;
    options.timeoutSeconds = kCallSeconds * 2;
    // No callback: the result of closing is not looked at, and the entry is not kept for another
    // try.
    launcher_.Start(Call("CloseNotification", {std::to_string(serverId)}), {}, options);
}

void FreedesktopNotifications::Failed(const ProcessResult& r) {
    // Reports once until a Notify call succeeds and resets the flag, so a missing service does not
    // log for each notification.
    if (serviceMissingLogged_) return;
    serviceMissingLogged_ = true;
    // Keeps the first line of the error; without a line feed, find gives npos and substr takes the
    // whole text.
    std::string why = r.error.substr(0, r.error.find('\n'));
    if (why.empty()) why = r.timedOut ? "no answer" : "exit " + std::to_string(r.exitCode);
    LogWarning("no desktop notification service answers (" + why + "); notifications are not shown");
}

}  // namespace wl
