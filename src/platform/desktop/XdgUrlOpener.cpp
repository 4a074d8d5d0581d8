/*
 * Both openers first refuse what IsOpenableUrl rejects. XdgUrlOpener then starts a program and
 * reports from the launcher's callback, while LoggingUrlOpener logs the link and reports success
 * before it returns.
 */
#include "platform/desktop/XdgUrlOpener.h"

#include "platform/Log.h"

namespace wl {

namespace {

// The scheme alone: a mail link's address and text stay out of the log.
std::string Scheme(const std::string& url) {
    // "mailto:x" gives "mailto"; without a colon the whole string comes back.
    return url.substr(0, url.find(':'));
}

}  // namespace

void XdgUrlOpener::OpenUrl(const std::string& url, std::function<void(bool)> done) {
    if (!IsOpenableUrl(url)) {
        LogWarning("not a link that can be opened: refused");
        if (done) done(false);
        return;
    }
    ProcessOptions options;
    // Only the start result and the exit code matter here, so the program's output is not
    // collected.
    options.captureOutput = false;
    // The callback holds copies and not this, so it does not need the opener to exist when it
    // runs.
    launcher_.Start(
        {program_, url},
        [done = std::move(done), scheme = Scheme(url), program = program_](const ProcessResult& r) {
            if (!r.started)
                LogWarning("a " + scheme + ": link could not be opened: " + program + " cannot run (" +
                           r.error + ")");
            else if (r.exitCode != 0)
                LogWarning("a " + scheme + ": link could not be opened: " + program + " answered " +
                           std::to_string(r.exitCode) + " (no program for it?)");
            if (done) done(r.ok());
        },
        options);
}

void LoggingUrlOpener::OpenUrl(const std::string& url, std::function<void(bool)> done) {
    if (!IsOpenableUrl(url)) {
        LogWarning("not a link that can be opened: refused");
        if (done) done(false);
        return;
    }
    LogInfo("headless: a link is not opened: " + url);
    if (done) done(true);
}

}  // namespace wl
