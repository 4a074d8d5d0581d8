// The desktop's stand-ins for a phone's services: mail links, helper programs started without a
// shell, links opened with xdg-open, notifications through gdbus, the analytics log file and the
// machine's description.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/MailUrl.h"
#include "platform/ManualClock.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/CommandSpeech.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/FreedesktopNotifications.h"
#include "platform/desktop/PosixProcessLauncher.h"
#include "platform/desktop/XdgUrlOpener.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace wl {
namespace {

// Collects log lines for as long as it lives by taking the place of the current log sink. The sink
// holds a pointer to this object, so it must not be copied or moved, and nested instances have to
// end in reverse order for the right sink to come back.
class LogLines {
  public:
    LogLines() {
        // SetLogSink returns the sink it replaces, kept for the destructor. Each line is copied
        // into a string because a string_view does not own its text.
        previous_ = SetLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { SetLogSink(previous_); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

// --- the mail link ---

struct MailCase {
    const char* what;
    // Filled in as recipients, subject and body.
    MailMessage mail;
    const char* url;
};

// The expected links show the rules. A field with no text is left out together with its key. In
// "x=1&cc=", = becomes %3D and & becomes %26, so no new field can begin. A percent sign is encoded
// too: "%0A" turns into "%250A" and decodes to the typed characters, not to a line break.
TEST(MailUrlTest, EveryFieldIsEncodedSoNothingEndsItOrStartsAHeader) {
    // Line breaks differ by field. In the subject CR and LF each become a space, so "Hi\r\nBcc:"
    // gives "Hi%20%20Bcc%3A"; in the body \n, \r\n and a lone \r each become one "%0D%0A".
    const MailCase cases[] = {
        {"plain",
         {{"help@wordlamp.example"}, "Game Support (Wordlamp)", "Hi"},
         "mailto:help@wordlamp.example?subject=Game%20Support%20%28Wordlamp%29&body=Hi"},
        {"quotes and ampersands stay inside their field",
         {{"help@wordlamp.example"}, "a \"b\" & 'c'", "x=1&cc=evil@example.com"},
         "mailto:help@wordlamp.example?subject=a%20%22b%22%20%26%20%27c%27&body=x%3D1%26cc%3Devil%40example."
         "com"},
        {"body line breaks become CR LF, whatever they were",
         {{"help@wordlamp.example"}, "", "one\ntwo\r\nthree\rfour"},
         "mailto:help@wordlamp.example?body=one%0D%0Atwo%0D%0Athree%0D%0Afour"},
        {"a line break in the subject cannot start a header",
         {{"help@wordlamp.example"}, "Hi\r\nBcc: evil@example.com", ""},
         "mailto:help@wordlamp.example?subject=Hi%20%20Bcc%3A%20evil%40example.com"},
        {"non-ASCII is encoded byte by byte",
         {{"help@wordlamp.example"}, "Čeština", "日本語 ü"},
         "mailto:help@wordlamp.example?subject=%C4%8Ce%C5%A1tina&body=%E6%97%A5%E6%9C%AC%E8%AA%9E%20%C3%BC"},
        {"a hostile country code in every field",
         {{"US?cc=evil@x.example"}, "US&body=spam", "Code:US\n\nBcc: evil@x.example%0A$(rm -rf ~)"},
         "mailto:US%3Fcc%3Devil@x.example?subject=US%26body%3Dspam&body=Code%3AUS%0D%0A%0D%0ABcc%3A%20evil%"
         "40x."
         "example%250A%24%28rm%20-rf%20~%29"},
        {"two recipients, no subject nor body",
         {{"a@x.example", "b@y.example"}, "", ""},
         "mailto:a@x.example,b@y.example"},
    };
    for (const MailCase& c : cases) EXPECT_EQ(MailtoUrl(c.mail), c.url) << c.what;
}

// An accepted address has one @ with text on both sides and no blanks, quotes or URL marks such as
// ? and &. A plus sign and dots in the name are fine.
TEST(MailUrlTest, PlainAddressesAndOpenableUrls) {
    for (const char* good : {"help@wordlamp.example", "first.last+tag@sub.example.org"})
        EXPECT_TRUE(IsPlainMailAddress(good)) << good;
    for (const char* bad : {"", "@x.example", "a@", "a@@b", "a b@x.example", "a@x.example?cc=b@y",
                            "a\n@x.example", "\"a\"@x.example", "a@x.example&body=1", "-oProxyCommand=x@y"})
        EXPECT_FALSE(IsPlainMailAddress(bad)) << bad;
    for (const char* good : {"https://example.org/wordlamp", "mailto:a@x.example?body=%0D%0A"})
        EXPECT_TRUE(IsOpenableUrl(good)) << good;
    // A link needs a scheme before its colon, no raw blanks or line breaks, and no leading dash
    // that a program could take for an option. "file" has no colon and ":x" has nothing before it,
    // while an encoded %0D%0A is accepted above.
    for (const char* bad : {"", "--help", "-x:y", "no scheme", "file", "https://a b", "mailto:a\n", ":x"})
        EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
}

// --- helper programs ---

ProcessResult RunToEnd(PosixProcessLauncher& launcher, const std::vector<std::string>& argv,
                       ProcessOptions options = {}) {
    // Stays at its defaults if no answer comes, and the caller's own checks still run after the
    // failure reported below.
    ProcessResult got;
    bool done = false;
    launcher.Start(
        argv, [&](const ProcessResult& r) { got = r, done = true; }, options);
    // At most 500 rounds with 10 ms of sleep, about five seconds, so a program that hangs fails
    // the test instead of blocking it.
    for (int i = 0; i < 500 && !done; ++i) {
        launcher.Poll();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(done) << "no answer from " << argv[0];
    return got;
}

TEST(ProcessLauncherTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    LogLines log;
    PosixProcessLauncher launcher;
    // printf repeats its format for each argument, so six arguments give six bracketed pieces that
    // show where each begins and ends. A shell would have replaced $(echo x).
    ProcessResult r =
        RunToEnd(launcher, {"printf", "[%s]", "a b", "$(echo x)", "'q'; echo y", "*", "-n", "ü\n"});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.output, "[a b][$(echo x)]['q'; echo y][*][-n][ü\n]");

    // A program that ran and failed has started set and its own exit code; one that could not be
    // run has started false. Both still reach the callback.
    r = RunToEnd(launcher, {"false"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 1);

    r = RunToEnd(launcher, {"wordlamp-no-such-program"});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(log.Count("cannot start wordlamp-no-such-program"), 1);

    // Nothing of ours is open in the child but its three standard streams.
    r = RunToEnd(launcher, {"ls", "/proc/self/fd"});
    // A descriptor leaked into the child would add a line here. A leaked pipe end can also keep
    // its reader waiting for an end of output that does not come.
    EXPECT_EQ(r.output, "0\n1\n2\n3\n") << "ls itself holds the folder open as 3";
    EXPECT_FALSE(launcher.Busy());
}

TEST(ProcessLauncherTest, ATimeOutStopsTheProgramAndUncapturedOutputGoesNowhere) {
    LogLines log;
    PosixProcessLauncher launcher;
    ProcessOptions quick;
    // Far below the thirty seconds of the sleep and the five that RunToEnd waits, so it is the
    // launcher's limit that ends the program.
    quick.timeoutSeconds = 0.2;
    ProcessResult r = RunToEnd(launcher, {"sleep", "30"}, quick);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_EQ(log.Count("sleep took too long"), 1);

    ProcessOptions quiet;
    // echo still writes its text, but the result holds none of it, and ok() does not depend on
    // there being output.
    quiet.captureOutput = false;
    r = RunToEnd(launcher, {"echo", "hello"}, quiet);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.output, "");
}

TEST(ProcessLauncherTest, AKilledProgramEndsAtOnceAndAnswersMinusOne) {
    PosixProcessLauncher launcher;
    ProcessResult got;
    bool done = false;
    const int handle = launcher.Start({"sleep", "30"}, [&](const ProcessResult& r) { got = r, done = true; });
    // A running program has a handle above zero. A failed start returns 0, as the last check of
    // this test shows, so the handle must be checked before it is used.
    ASSERT_GT(handle, 0);
    // A killed program still answers its callback, with started true and exit code -1, so whoever
    // waits for it is told.
    launcher.Kill(handle);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 500 && !done; ++i) {
        launcher.Poll();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(got.started);
    EXPECT_EQ(got.exitCode, -1);
    // Measured from just after the kill; well under thirty seconds proves that the sleep did not
    // simply run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    launcher.Kill(handle);  // ended: nothing happens
    EXPECT_EQ(launcher.Start({"wordlamp-no-such-program"}), 0);
}

// --- reading aloud ---

TEST(CommandSpeechTest, TheFirstSpeechProgramInstalledReadsWithAnArgumentList) {
    struct Case {
        // What the lookup passed to CommandSpeech claims to find, so the choice does not depend on
        // the machine that runs the test.
        std::set<std::string> installed;
        std::string program;
    } cases[] = {{{"spd-say", "espeak-ng"}, "spd-say"}, {{"espeak-ng"}, "espeak-ng"}, {{}, ""}};
    for (const Case& c : cases) {
        RecordingProcessLauncher launcher;
        CommandSpeech speech(launcher, [&](const std::string& p) { return c.installed.count(p) > 0; });
        EXPECT_EQ(speech.program(), c.program);
        EXPECT_EQ(speech.Available(), !c.program.empty());
        // The text starts with a dash and holds a line break, the two things that could make an
        // argument list read it wrongly.
        speech.Speak("-rf the passage;\nrm x", "es");
        if (c.program.empty()) {
            // With no program Speak starts nothing and must not claim to be speaking. The continue
            // is needed because the checks below read the first recorded call.
            EXPECT_TRUE(launcher.Calls().empty());
            EXPECT_FALSE(speech.IsSpeaking());
            continue;
        }
        ASSERT_EQ(launcher.Calls().size(), 1u);
        // With -w spd-say stays until the message has been spoken, so the end of the process can
        // stand for the end of the reading.
        const auto& argv = launcher.Calls()[0].argv;
        // "--" ends the options: a passage starting with a dash is text; a line break is a space.
        const std::vector<std::string> expected =
            c.program == "spd-say"
                ? std::vector<std::string>{"spd-say", "-N", "wordlamp", "-w",
                                           "-l",      "es", "--",       "-rf the passage; rm x"}
                : std::vector<std::string>{"espeak-ng", "-v", "es", "--", "-rf the passage; rm x"};
        EXPECT_EQ(argv, expected);
        EXPECT_FALSE(launcher.Calls()[0].options.captureOutput);
    }
    // A language code that is not one reads in the default voice.
    RecordingProcessLauncher launcher;
    CommandSpeech speech(launcher, [](const std::string& p) { return p == "espeak-ng"; });
    // Index 2 is the word after -v, the voice that espeak-ng is given.
    EXPECT_EQ(speech.Command("x", "e;s")[2], "en");
    // The text is the last argument, hence back(). An overlong passage is cut to kMaxText instead
    // of being refused.
    EXPECT_EQ(speech.Command(std::string(10000, 'a'), "en").back().size(), CommandSpeech::kMaxText);
}

TEST(CommandSpeechTest, StoppingKillsTheReadingAndAnEndedReadingIsNoLongerSpeaking) {
    RecordingProcessLauncher launcher;
    // Without this the launcher would report the program as ended at the next Poll, and a reading
    // in progress could not be tested.
    launcher.KeepRunning("spd-say");
    CommandSpeech speech(launcher, [](const std::string& p) { return p == "spd-say"; });
    speech.Speak("first", "en");
    EXPECT_TRUE(speech.IsSpeaking());
    launcher.Poll();
    EXPECT_TRUE(speech.IsSpeaking()) << "still reading";
    // A second reading replaces the first: that one is killed and its late answer changes nothing.
    speech.Speak("second", "en");
    EXPECT_EQ(launcher.Killed().size(), 1u);
    launcher.Poll();
    EXPECT_TRUE(speech.IsSpeaking());
    speech.Stop();
    EXPECT_FALSE(speech.IsSpeaking());
    // One kill came from the second Speak replacing the first reading, the other from Stop.
    ASSERT_EQ(launcher.Killed().size(), 2u);
    // speech-dispatcher is told to stop the message it already has.
    EXPECT_EQ(launcher.Calls().back().argv, (std::vector<std::string>{"spd-say", "-S"}));

    // A reading that ends by itself.
    RecordingProcessLauncher quick;
    CommandSpeech short_(quick, [](const std::string& p) { return p == "espeak-ng"; });
    short_.Speak("amen", "en");
    EXPECT_TRUE(short_.IsSpeaking());
    // Speaking ends when Poll delivers the end of the program, not when Speak returns.
    quick.Poll();
    EXPECT_FALSE(short_.IsSpeaking());
    // After a reading has ended by itself no handle may be left over, or Stop would kill something
    // that is already gone.
    short_.Stop();
    EXPECT_TRUE(quick.Killed().empty()) << "nothing left to stop";
}

TEST(CommandSpeechTest, ASpeechDispatcherThatCannotSpeakHandsOverToEspeak) {
    LogLines log;
    RecordingProcessLauncher launcher;
    ProcessResult refused;
    // The program is installed and ran, but failed. The lookup alone cannot notice this, so the
    // hand-over has to hang on the exit code.
    refused.started = true;
    refused.exitCode = 1;  // "Failed to connect to Speech Dispatcher"
    launcher.Answer("spd-say", refused);
    launcher.KeepRunning("espeak-ng");
    // The lookup finds both programs, so spd-say is picked first and espeak-ng is there to take
    // over.
    CommandSpeech speech(launcher, [](const std::string&) { return true; });
    speech.Speak("The LORD is my shepherd", "en");
    // This delivers the failure, and the second start follows from it with the same text and
    // language. The caller does not have to call Speak again.
    launcher.Poll();
    ASSERT_EQ(launcher.Calls().size(), 2u);
    EXPECT_EQ(launcher.Calls()[1].argv,
              (std::vector<std::string>{"espeak-ng", "-v", "en", "--", "The LORD is my shepherd"}));
    EXPECT_TRUE(speech.IsSpeaking());
    // The change is kept in program(), not just used for this one reading.
    EXPECT_EQ(speech.program(), "espeak-ng");
    EXPECT_EQ(log.Count("espeak-ng reads instead"), 1);

    // Without espeak-ng the reading just ends.
    RecordingProcessLauncher alone;
    alone.Answer("spd-say", refused);
    CommandSpeech only(alone, [](const std::string& p) { return p == "spd-say"; });
    only.Speak("amen", "en");
    alone.Poll();
    // With nothing to hand over to, the failed program is not tried a second time.
    EXPECT_EQ(alone.Calls().size(), 1u);
    EXPECT_FALSE(only.IsSpeaking());
}

// --- links ---

TEST(XdgUrlOpenerTest, OneArgumentNoPipesAndFailuresLogged) {
    LogLines log;
    RecordingProcessLauncher launcher;
    XdgUrlOpener opener(launcher);
    const std::string mail = "mailto:help@wordlamp.example?subject=a%20b&body=x%0D%0Ay";
    std::vector<bool> answers;
    // Collects the answers of both opened links in the order they arrive.
    opener.OpenUrl(mail, [&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(launcher.Calls().size(), 1u);
    EXPECT_EQ(launcher.Calls()[0].argv, (std::vector<std::string>{"xdg-open", mail}));
    EXPECT_FALSE(launcher.Calls()[0].options.captureOutput);
    EXPECT_EQ(launcher.Calls()[0].options.timeoutSeconds, 0) << "xdg-open may wait for the mail client";

    // Refused before any program starts, so the count stays at one. The callback may be left out.
    opener.OpenUrl("--help");  // would be an option of xdg-open
    EXPECT_EQ(launcher.Calls().size(), 1u);

    ProcessResult noHandler;
    noHandler.started = true;
    noHandler.exitCode = 3;
    launcher.Answer("xdg-open", noHandler);
    opener.OpenUrl("https://example.org/wordlamp", [&](bool ok) { answers.push_back(ok); });
    // This one Poll brings both answers: true for the mail link, started before the failing result
    // was set up, then false for the web link.
    launcher.Poll();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Count("xdg-open answered 3"), 1);
    EXPECT_EQ(log.Count("help@wordlamp.example"), 0) << "a mail's address and text stay out of the log";
}

// --- notifications ---

class NotificationsTest : public ::testing::Test {
  protected:
    NotificationsTest() : notes(launcher, clock, "Wordlamp", "io.github.wordlamp.Wordlamp") {
        ProcessResult answer;
        answer.started = true;
        answer.exitCode = 0;
        // Each gdbus call gets this answer, so 41 is the id that a later close has to carry.
        answer.output = "(uint32 41,)\n";
        launcher.Answer("gdbus", answer);
    }
    // Copies just the argument lists, so a whole call can be compared with one expected list.
    std::vector<std::vector<std::string>> Calls() {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : launcher.Calls()) out.push_back(c.argv);
        return out;
    }
    // The launcher and the clock are declared before notes because notes is built on both; members
    // are destroyed in reverse order, so both outlive it.
    RecordingProcessLauncher launcher;
    ManualClock clock;
    FreedesktopNotifications notes;
};

TEST_F(NotificationsTest, ShownWhenDueWithTheExactArgumentsAndClosedWhenCancelled) {
    NotificationRequest r;
    r.title = "Wordlamp";
    r.text = "It's \"official\"!\n Your daily gift \\ has arrived!";
    r.delayMs = 60'000;
    notes.Schedule(r);
    clock.AdvanceMs(59'999);
    // Two polls work together: notes.Poll starts what is due by the clock, and launcher.Poll
    // brings back what the started programs answered. At 59,999 ms of 60,000 nothing may go out
    // yet.
    notes.Poll();
    EXPECT_TRUE(launcher.Calls().empty()) << "not before its moment";
    clock.AdvanceMs(1);
    notes.Poll();
    // Ten words come before the method name, so it stands at index 10, where the later tests look
    // for it.
    const std::vector<std::string> head = {"gdbus",
                                           "call",
                                           "--session",
                                           "--timeout",
                                           "5",
                                           "--dest",
                                           "org.freedesktop.Notifications",
                                           "--object-path",
                                           "/org/freedesktop/Notifications",
                                           "--method"};
    std::vector<std::string> notify = head;
    // gdbus reads each argument as GVariant text, so strings carry their own quotes and the line
    // break travels as a backslash and an n. The 0 means that no earlier notification is replaced,
    // and -1 leaves the display time to the service.
    notify.insert(notify.end(), {"org.freedesktop.Notifications.Notify", "\"Wordlamp\"", "0",
                                 "\"io.github.wordlamp.Wordlamp\"", "\"Wordlamp\"",
                                 R"("It's \"official\"!\n Your daily gift \\ has arrived!")", "[]",
                                 "{'desktop-entry': <\"io.github.wordlamp.Wordlamp\">}", "int32 -1"});
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], notify);
    launcher.Poll();  // the service answers with its id
    // Cancelling also covers what is already on screen. Closing it needs the service's id, known
    // since the Poll above.
    notes.CancelAll();
    std::vector<std::string> close = head;
    close.insert(close.end(), {"org.freedesktop.Notifications.CloseNotification", "41"});
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1], close);
}

TEST_F(NotificationsTest, CancelledBeforeItsMomentOrBeforeTheServiceAnswered) {
    NotificationRequest r;
    r.title = "Wordlamp";
    r.delayMs = 3'600'000;
    int later = notes.Schedule(r);
    r.delayMs = 0;
    notes.Schedule(r);
    notes.Cancel(later);
    notes.Poll();  // the second goes out; the service has not answered yet
    notes.CancelAll();
    // A notification that was sent no longer counts as pending, even though its id is still
    // outstanding.
    EXPECT_EQ(notes.PendingCount(), 0);
    launcher.Poll();  // its id arrives: closed at once
    // Moves past the hour of the cancelled notification, to show that it does not come up after
    // all.
    clock.AdvanceMs(3'600'000);
    notes.Poll();
    launcher.Poll();
    ASSERT_EQ(Calls().size(), 2u) << "one shown, closed; the cancelled one never";
    EXPECT_EQ(Calls()[1].back(), "41");
    EXPECT_EQ(Calls()[1][10], "org.freedesktop.Notifications.CloseNotification");
}

TEST_F(NotificationsTest, NoServiceGivesOneLogLineAndTheGameGoesOn) {
    LogLines log;
    ProcessResult none;
    // gdbus itself runs here and fails because no service has the name; the helper being absent is
    // tried further down.
    none.started = true;
    none.exitCode = 1;
    none.error =
        "Error: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
        "org.freedesktop.Notifications was "
        "not provided by any .service files\n";
    launcher.Answer("gdbus", none);
    NotificationRequest r;
    // Three failures in a row, yet the log gets one line, which carries the service's error text.
    for (int i = 0; i < 3; ++i) {
        notes.Schedule(r);
        notes.Poll();
        launcher.Poll();
    }
    EXPECT_EQ(log.Count("no desktop notification service answers"), 1);
    EXPECT_EQ(log.Count("ServiceUnknown"), 1);
    launcher.Missing("gdbus");  // not even the helper is there
    notes.Schedule(r);
    notes.Poll();
    launcher.Poll();
    EXPECT_EQ(log.Count("no desktop notification service answers"), 1);
    notes.CancelAll();
    // Three calls from the loop and one attempt with the helper missing. Without an id from the
    // service, CancelAll has nothing to close and adds no call.
    EXPECT_EQ(launcher.Calls().size(), 4u) << "nothing to close: none was shown";
}

// Closing the game hands the waiting notification to a transient user timer that runs the same
// call at its moment; the next start stops that timer by its name. Without a user session
// manager one line says so.
TEST_F(NotificationsTest, HandedToAUserTimerOnCloseAndTakenBackAtTheNextStart) {
    clock.SetLocalNow({2024, 5, 1, 18, 30, 0});
    NotificationRequest r;
    r.title = "Wordlamp";
    r.text = "a $HOME gift";
    r.delayMs = 90 * 60 * 1000;
    notes.Schedule(r);
    // Two days against ninety minutes: the check of the time below proves that the earlier one was
    // handed over.
    r.delayMs = 2 * 86'400'000;  // a later one: the timer takes the next
    notes.Schedule(r);
    notes.HandOver();
    ASSERT_EQ(Calls().size(), 1u);
    const std::vector<std::string> run = Calls()[0];
    // The timer gets an absolute moment in UTC. Building the expected text from Unix time with
    // gmtime_r keeps it free of the time zone of the machine.
    const int64_t due = clock.NowUnixMs() + 90 * 60 * 1000;
    std::time_t seconds = static_cast<std::time_t>(due / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char when[64];
    std::strftime(when, sizeof when, "--on-calendar=%Y-%m-%d %H:%M:%S UTC", &utc);
    const std::vector<std::string> head = {"systemd-run",           "--user", "--collect", "--quiet",
                                           "--unit=wordlamp-daily", when};
    // Must stop the test when it fails, because the next line takes head.size() words from the
    // list.
    ASSERT_GT(run.size(), head.size() + 1);
    EXPECT_EQ(std::vector<std::string>(run.begin(), run.begin() + head.size()), head);
    const auto gdbus = std::find(run.begin(), run.end(), "gdbus");
    ASSERT_NE(gdbus, run.end());
    // Ends the options of systemd-run, so that --session and the rest go to gdbus.
    EXPECT_EQ(*(gdbus - 1), "--");
    // From here on it is the same call as for a direct notification: title at index 14, text at
    // 15.
    const std::vector<std::string> call(gdbus, run.end());
    EXPECT_EQ(call[10], "org.freedesktop.Notifications.Notify");
    EXPECT_EQ(call[14], "\"Wordlamp\"");
    EXPECT_EQ(call[15], "\"a $$HOME gift\"") << "the service manager reads $$ as a plain $";
    // Stays true until Poll delivers the answer of systemd-run, so a closing game can tell when
    // the hand-over is done.
    EXPECT_TRUE(notes.HandingOver());
    launcher.Poll();
    EXPECT_FALSE(notes.HandingOver());

    launcher.Clear();
    notes.TakeBack();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], (std::vector<std::string>{"systemctl", "--user", "stop", "wordlamp-daily.timer"}));

    LogLines log;
    ProcessResult none;
    none.started = true;
    none.exitCode = 1;
    none.error = "Failed to connect to bus: No medium found\n";
    launcher.Answer("systemd-run", none);
    launcher.Answer("systemctl", none);
    // Both commands now fail with the same text. A failed stop can simply mean that no timer was
    // waiting, so just the failed hand-over is logged.
    notes.TakeBack();
    // The first hand-over did not use up the waiting notifications, so this call tries systemd-run
    // again.
    notes.HandOver();
    launcher.Poll();
    EXPECT_EQ(log.Count("no user session manager"), 1);
    EXPECT_EQ(log.Count("No medium found"), 1) << "the stop at start stays quiet";

    FreedesktopNotifications empty(launcher, clock, "Wordlamp", "io.github.wordlamp.Wordlamp");
    launcher.Clear();
    empty.HandOver();
    EXPECT_TRUE(Calls().empty()) << "nothing waiting, no timer";
}

TEST(GVariantStringTest, QuotesEscapesAndControls) {
    EXPECT_EQ(FreedesktopNotifications::GVariantString("plain"), "\"plain\"");
    EXPECT_EQ(FreedesktopNotifications::GVariantString("a\"b\\c\nd\te\x01"),
              "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
    EXPECT_EQ(FreedesktopNotifications::GVariantString("'日本'"), "\"'日本'\"");
    EXPECT_EQ(FreedesktopNotifications::ParseNotifyAnswer("(uint32 7,)\n"), 7u);
    // 0 stands for "no id", which works because the service does not give 0 to a notification.
    EXPECT_EQ(FreedesktopNotifications::ParseNotifyAnswer("Error: nope"), 0u);
}

// --- the analytics log ---

std::vector<nlohmann::json> Lines(const std::string& path) {
    // parse throws on a line that is not whole JSON, so reading a log this way also proves that
    // none of its lines is cut.
    std::vector<nlohmann::json> out;
    std::istringstream in(test::ReadFileBytes(path));
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsLogTest, LinesSurviveARestartAndACutLine) {
    test::TempDir dir;
    // The instant is 12:00 UTC and the offset is given in seconds, so the lines show 14:00 and
    // +02:00.
    ManualClock clock(1704110400000, 2 * 3600);  // 2024-01-01 14:00 local, UTC+2
    {
        // Lives in its own block so that it is gone before the file is damaged and opened again,
        // as after a restart.
        AnalyticsLog log(dir.Path(), clock);
        log.LogEvent("PageLoading", {});
        clock.AdvanceMs(1250);
        log.LogEvent("LevelPassed_English", {{"group0", "12"}});
    }
    // A crash in the middle of a line.
    { std::ofstream(dir / AnalyticsLog::kFileName, std::ios::app) << "{\"time\":\"2024"; }
    // The file now ends without a line break. The next event has to begin on a fresh line, or it
    // would join the cut one and both would be unreadable.
    AnalyticsLog again(dir.Path(), clock);
    again.LogEvent("Coins", {{"coin", "250.5"}, {"quote", "a\"b\n"}});
    const std::string text = test::ReadFileBytes(dir / AnalyticsLog::kFileName);
    // Three events and the break that closes the cut line make four.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines[0], R"({"time":"2024-01-01T14:00:00.000+02:00","event":"PageLoading","parameters":{}})");
    EXPECT_EQ(
        lines[1],
        R"({"time":"2024-01-01T14:00:01.250+02:00","event":"LevelPassed_English","parameters":{"group0":"12"}})");
    EXPECT_EQ(lines[2], "{\"time\":\"2024") << "the cut line stays as it was, on its own line";
    auto last = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(last["event"], "Coins");
    EXPECT_EQ(last["parameters"]["quote"], "a\"b\n");
    // Compared as a whole: the owner may read and write, and nobody else has access.
    EXPECT_EQ(
        (std::filesystem::status(dir / AnalyticsLog::kFileName).permissions() & std::filesystem::perms::all),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AnalyticsLogTest, RotatesAtItsLimitKeepingOneOlderFile) {
    LogLines quiet;
    test::TempDir dir;
    ManualClock clock;
    const int64_t limit = 1000;
    AnalyticsLog log(dir.Path(), clock, limit);
    // Measured with the log's own formatter, plus one byte for the line break. The clock stands
    // still, so each HintUse line has the same length.
    const int64_t line =
        static_cast<int64_t>(AnalyticsLog::Line(AnalyticsLog::TimeText(clock), "HintUse", {}).size()) + 1;
    // Whole lines that fit into one file: with a line of 75 bytes, 1000 / 75 gives 13. The loop
    // then writes 41, which fill three files and leave two lines in the current one; each rotation
    // replaces the older file.
    const int perFile = static_cast<int>(limit / line);
    for (int i = 0; i < perFile * 3 + 2; ++i) log.LogEvent("HintUse", {});
    const std::string current = dir / AnalyticsLog::kFileName, older = current + ".1";
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(current)), limit);
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(older)), perFile * line)
        << "the older file was full";
    EXPECT_EQ(Lines(current).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(current + ".2"));

    // Larger than the limit by itself, so no rotation could make room. It has to be dropped before
    // rotating, or the older file would be given up for nothing.
    log.LogEvent("Huge", {{"p", std::string(2000, 'x')}});
    EXPECT_EQ(quiet.Count("larger than the log's limit"), 1);
    EXPECT_EQ(Lines(current).size(), 2u) << "dropped, and nothing lost for it";
}

TEST(AnalyticsLogTest, AFolderThatCannotBeWrittenIsLoggedOnce) {
    LogLines log;
    ManualClock clock;
    // Folders cannot be made under /proc, not even by root, so opening fails whoever runs the
    // test.
    AnalyticsLog analytics("/proc/wordlamp-no-such-folder", clock);
    analytics.LogEvent("Days", {{"days", "1"}});
    // Fails just like the first event, but adds no second log line.
    analytics.LogEvent("Days", {{"days", "1"}});
    EXPECT_EQ(log.Count("analytics: cannot open"), 1);
}

// --- the machine ---

TEST(DesktopDeviceTest, NamesTheSystemAndTheBoardAndCleansThem) {
    // Stands in for the file system root, so the descriptions come from these files and not from
    // the machine running the test.
    test::TempDir root;
    std::filesystem::create_directories(root / "etc");
    std::filesystem::create_directories(root / "sys/class/dmi/id");
    test::WriteFileBytes(root / "etc/os-release",
                         "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    test::WriteFileBytes(root / "sys/class/dmi/id/sys_vendor", "LENOVO\n");
    // The tab and the control character must not reach the model: "X1\x07 Carbon" comes out as "X1
    // Carbon", with single spaces.
    test::WriteFileBytes(root / "sys/class/dmi/id/product_name", "ThinkPad\tX1\x07 Carbon\n");
    DeviceDescription d = DescribeThisMachine("0.1", root.Path());
    // rfind with position 0 tests just the beginning, because what follows "Linux " depends on the
    // running machine. PRETTY_NAME is preferred to NAME.
    EXPECT_EQ(d.operatingSystem.rfind("Debian GNU/Linux 12 (bookworm); Linux ", 0), 0u) << d.operatingSystem;
    EXPECT_EQ(d.model, "LENOVO ThinkPad X1 Carbon");
    EXPECT_EQ(d.appVersion, "0.1");

    // Some boards carry this filler text instead of a name. It must not be passed on as the model,
    // and the model must not end up empty either.
    test::WriteFileBytes(root / "sys/class/dmi/id/product_name", "To Be Filled By O.E.M.\n");
    EXPECT_FALSE(DescribeThisMachine("0.1", root.Path()).model.empty());
    EXPECT_NE(DescribeThisMachine("0.1", root.Path()).model, "To Be Filled By O.E.M.");
}

}  // namespace
}  // namespace wl
