// The notification backend against a real notification service on a private session bus (run by
// desktop_session.sh, which starts the bus, a virtual display and the dunst service; skipped
// otherwise): what the double's argument lists say must be what the service accepts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/SystemClock.h"
#include "platform/desktop/FreedesktopNotifications.h"
#include "platform/desktop/PosixProcessLauncher.h"

namespace wl {
namespace {

// Polls until nothing runs any more (or a few seconds have passed).
void Settle(PosixProcessLauncher& launcher) {
    for (int i = 0; i < 250 && launcher.Busy(); ++i) {
        launcher.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string Output(PosixProcessLauncher& launcher, const std::vector<std::string>& argv) {
    std::string out;
    launcher.Start(argv, [&](const ProcessResult& r) { out = r.output; });
    Settle(launcher);
    return out;
}

TEST(DesktopSession, ANotificationShowsOnTheServiceAndGoesWhenCancelled) {
    if (!std::getenv("WORDLAMP_TEST_SESSION_BUS")) GTEST_SKIP() << "needs the session of desktop_session.sh";
    PosixProcessLauncher launcher;
    SystemClock clock;
    FreedesktopNotifications notes(launcher, clock, "Wordlamp", "io.github.wordlamp.Wordlamp");
    NotificationRequest r;
    r.title = "Wordlamp";
    r.text = "It's \"official\"!\n Your daily gift \\ has arrived! 日本語 -1";
    notes.Schedule(r);
    notes.Poll();
    Settle(launcher);
    EXPECT_EQ(Output(launcher, {"dunstctl", "count", "displayed"}), "1\n");
    notes.CancelAll();
    Settle(launcher);
    EXPECT_EQ(Output(launcher, {"dunstctl", "count", "displayed"}), "0\n");
}

}  // namespace
}  // namespace wl
