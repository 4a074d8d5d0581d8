/*
 * Parses a text script into commands and plays them against a host in fixed steps of virtual time.
 * Parsing stops at the first bad line and yields no commands at all, so the runner only sees
 * complete, range-checked input. The runner turns each command into host calls and follows input
 * with at least one step, so the game gets a frame to react. Names of buttons and words are
 * resolved when their command runs, so a script has to wait until they are on screen. Both halves
 * report failure through `error` with the script's line number.
 */
#include "app/HeadlessScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Window.h"

namespace wl {

namespace {

// One step of virtual time; durations in seconds are converted to a count of these.
constexpr double kFrame = 1.0 / 60.0;

// The whole word must be a number: "12px" fails because strtod stops at the p, before the end.
// "inf" and "nan" do parse, so isfinite turns them away, as it does an overflow such as "1e999".
bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Shot and dump names become file names: keep them to a plain name inside the given folder.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both kinds of slash are refused on every platform. The cast matters where char is signed:
    // bytes of UTF-8 text above 127 would be negative there and fall under the test for control
    // characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// Rounds to the nearest whole frame: 0.3 seconds is 18 steps, 0.01 is one, and 0.005 is none. The
// quit test runs before each step, so a long wait ends as soon as the game closes.
void Frames(HeadlessHost& host, double seconds) {
    int n = static_cast<int>(std::llround(seconds / kFrame));
    for (int i = 0; i < n && !host.QuitRequested(); ++i) host.Step(kFrame);
}

// The step between down and up lets the game see the pointer held for a frame; the one after lets
// it handle the release. A tap thus takes two frames.
void Tap(HeadlessHost& host, float x, float y) {
    host.PointerDown(x, y);
    host.Step(kFrame);
    host.PointerUp(x, y);
    host.Step(kFrame);
}

void DragPath(HeadlessHost& host, float x1, float y1, float x2, float y2, double seconds) {
    host.PointerDown(x1, y1);
    host.Step(kFrame);
    // At least two moves are made, even for a duration of 0, so the game sees a point on the way
    // and not just the end. A drag of 0.3 seconds makes 18 moves, 20 frames with the press and the
    // release.
    int steps = std::max(2, static_cast<int>(std::llround(seconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1/steps, since the press already stood at the start, and ends at exactly 1.
        // From x 100 to 280 in 18 steps, the moves go to 110, 120 and so on up to 280.
        float t = static_cast<float>(i) / steps;
        host.PointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        host.Step(kFrame);
    }
    host.PointerUp(x2, y2);
    host.Step(kFrame);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseHeadlessScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the script.
        ++lineNo;
        // getline drops only the line feed, so a script with Windows line endings would otherwise
        // keep a carriage return in `raw` and show it in errors.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // Splitting at white space means an indented '#' also starts a comment. One after a
        // command does not: "tap 5 6 # ok" has five words and is refused.
        if (w.empty() || w[0][0] == '#') continue;
        // Returns nullopt so that a caller can write `return fail(...)`, which drops the commands
        // gathered so far. Both the reason and the quoted line are clipped to keep the message
        // short.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + ClipForLog(why, 120) + " (\"" +
                    ClipForLog(raw, 80) + "\")";
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        // Reads `count` words beginning at index `from` and appends them to `vals`. A missing word
        // fails just like a malformed one; values read before the failure stay in `vals`.
        auto numbers = [&](size_t from, size_t count, std::vector<double>& vals) {
            for (size_t i = from; i < from + count; ++i) {
                double v = 0;
                if (i >= w.size() || !ToNumber(w[i], v)) return false;
                vals.push_back(v);
            }
            return true;
        };
        // The limit applies on both sides of zero, so negative coordinates are allowed. `count`
        // keeps a drag's fifth value, its duration, out of the test.
        auto onFrame = [&](const std::vector<double>& vals, size_t count) {
            for (size_t i = 0; i < count; ++i)
                if (std::fabs(vals[i]) > kMaxScriptCoordinate) return false;
            return true;
        };
        const std::string range = std::to_string(static_cast<int>(kMaxScriptCoordinate));
        const std::string days = std::to_string(static_cast<int>(kMaxScriptSeconds));
        std::vector<double> v;
        if (verb == "wait") {
            // The order of the tests matters: v[0] exists only once `numbers` has succeeded.
            if (w.size() != 2 || !numbers(1, 1, v) || v[0] < 0 || v[0] > kMaxScriptSeconds)
                return fail("wait needs SECONDS from 0 to " + days);
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = v[0];
        } else if (verb == "tap") {
            if (w.size() != 3 || !numbers(1, 2, v)) return fail("tap needs X Y");
            if (!onFrame(v, 2)) return fail("tap coordinates must lie within " + range + " of the frame");
            c.kind = ScriptCommand::Kind::Tap;
            c.x1 = static_cast<float>(v[0]);
            c.y1 = static_cast<float>(v[1]);
        } else if (verb == "drag") {
            // Four or five numbers are expected, so w.size() - 1 covers the optional duration as
            // well; it is read as v[4] only when there are six words.
            if ((w.size() != 5 && w.size() != 6) || !numbers(1, w.size() - 1, v))
                return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
            if (!onFrame(v, 4)) return fail("drag coordinates must lie within " + range + " of the frame");
            c.kind = ScriptCommand::Kind::Drag;
            c.x1 = static_cast<float>(v[0]);
            c.y1 = static_cast<float>(v[1]);
            c.x2 = static_cast<float>(v[2]);
            c.y2 = static_cast<float>(v[3]);
            c.seconds = w.size() == 6 ? v[4] : 0.3;
            if (c.seconds < 0 || c.seconds > kMaxScriptSeconds)
                return fail("drag duration must be from 0 to " + days + " seconds");
        } else if (verb == "back" || verb == "pause" || verb == "resume" || verb == "quit") {
            if (w.size() != 1) return fail(verb + " takes no argument");
            c.kind = verb == "back"     ? ScriptCommand::Kind::Back
                     : verb == "pause"  ? ScriptCommand::Kind::Pause
                     : verb == "resume" ? ScriptCommand::Kind::Resume
                                        : ScriptCommand::Kind::Quit;
        } else if (verb == "key") {
            if (w.size() != 2) return fail("key needs one key name");
            c.kind = ScriptCommand::Kind::Key;
            c.key = KeyCodeFromName(w[1]);
            // A code of 0 stands for a name that was not recognised.
            if (!c.key)
                return fail(
                    "key: unknown key name (up, down, left, right, enter, space, tab, shift-tab, a-z)");
        } else if (verb == "swipe" || verb == "press" || verb == "shot" || verb == "dump") {
            if (w.size() != 2) return fail(verb + " needs one argument");
            c.kind = verb == "swipe"   ? ScriptCommand::Kind::Swipe
                     : verb == "press" ? ScriptCommand::Kind::Press
                     : verb == "shot"  ? ScriptCommand::Kind::Shot
                                       : ScriptCommand::Kind::Dump;
            c.argument = w[1];
            if (c.kind == ScriptCommand::Kind::Shot && !SafeFileName(c.argument))
                return fail("shot needs a plain file name without folders");
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        out.push_back(std::move(c));
    }
    return out;
}

int RunHeadlessScript(const std::vector<ScriptCommand>& commands, HeadlessHost& host,
                      const std::string& shotsDir, std::string& error) {
    using K = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        // The game closed itself: what follows would drive a game that is gone.
        if (host.QuitRequested()) return 0;
        // Sets the message and returns 1, the runner's failure result, so a failing command ends
        // the script at once.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(c.line) + ": " + why;
            return 1;
        };
        switch (c.kind) {
            case K::Wait:
                Frames(host, c.seconds);
                break;
            case K::Tap:
                Tap(host, c.x1, c.y1);
                break;
            case K::Press: {
                float x, y;
                std::string why;
                // x and y have no value until this succeeds, so the tap must come after the test.
                if (!host.ButtonCentre(c.argument, x, y, why))
                    return fail("press " + ClipForLog(c.argument, 80) + ": " + why);
                Tap(host, x, y);
                break;
            }
            case K::Drag:
                DragPath(host, c.x1, c.y1, c.x2, c.y2, c.seconds);
                break;
            case K::Back:
                host.Back();
                host.Step(kFrame);
                break;
            case K::Key:
                host.Key(c.key);
                host.Step(kFrame);
                break;
            case K::Pause:
                host.Pause();
                host.Step(kFrame);
                break;
            case K::Resume:
                host.Resume();
                host.Step(kFrame);
                break;
            case K::Swipe: {
                float x1, y1, x2, y2;
                std::string why;
                if (!host.WordPath(c.argument, x1, y1, x2, y2, why))
                    return fail("swipe " + ClipForLog(c.argument, 80) + ": " + why);
                // Uses the same length as a drag without a duration, 18 moves from the first cell
                // to the last.
                DragPath(host, x1, y1, x2, y2, 0.3);
                break;
            }
            case K::Shot: {
                if (shotsDir.empty()) return fail("shot needs --shots DIR");
                std::error_code ec;
                // The error code is there to keep this call from throwing and is not read; a
                // folder that cannot be made shows up when the shot itself fails.
                std::filesystem::create_directories(shotsDir, ec);
                std::string why;
                std::string path = (std::filesystem::path(shotsDir) / (c.argument + ".png")).string();
                if (!host.Shot(path, why)) return fail("shot " + c.argument + ": " + why);
                break;
            }
            case K::Dump: {
                std::string json, why;
                // The state is fetched before the file is opened, since opening truncates it: when
                // there is nothing to dump, an earlier file keeps its content.
                if (!host.DumpJson(json, why)) return fail("dump: " + why);
                std::ofstream f(c.argument, std::ios::binary | std::ios::trunc);
                if (!f) return fail("dump: cannot write " + c.argument);
                f << json << "\n";
                // Small writes stay in the stream's buffer, so a full disk may not show until the
                // flush. Without this test the destructor would swallow the failure.
                if (!f.flush()) return fail("dump: cannot write " + c.argument);
                break;
            }
            case K::Quit:
                // Ends the script with success; commands after it were parsed and checked but do
                // not run.
                return 0;
        }
    }
    return 0;
}

}  // namespace wl
