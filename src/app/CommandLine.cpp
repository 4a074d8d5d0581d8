/*
 * Turns the argument list into a CommandLine, or into one error text for the first thing found
 * wrong. The loop matches each argument against the known options, and those that take a value
 * pull in the argument after them. Numbers and sizes go through strict parsers that must use up
 * the whole text. Checks that involve more than one argument, or that ask whether an option was
 * given at all, wait until the loop is done, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "app/HeadlessScript.h"
#include "platform/WebAddress.h"

namespace wl {

namespace {

// The end pointer must reach the end of the text, so "12s" fails although strtod reads 12 from it.
// strtod also takes "nan" and "inf", so the caller has to check the range.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// For an unsigned type from_chars takes no sign and no leading space, and it reports a number too
// large for 64 bits, so "-1" and " 5" fail rather than wrap or pass.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "1080x" and "1x2x3" fail in the
// second half. The bounds are checked on the 64-bit values, before the casts to int, and w and h
// are written only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// A repeated option overwrites its earlier value. --help does not end the parsing, so a bad
// argument after it is still an error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool dataDirGiven = false, scriptGiven = false, packGiven = false, assetsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--script --headless" makes "--headless" the script's
        // path. `a` still refers to the option itself, which the error texts name.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--verbose" || a == "-v") {
            cl.verbose = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--draw-every-frame") {
            cl.drawEveryFrame = true;
        } else if (a == "--still-backgrounds") {
            cl.stillBackgrounds = true;
        } else if (a == "--developer") {
            cl.developer = true;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            dataDirGiven = true;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
            assetsGiven = true;
        } else if (a == "--script") {
            if (!value(cl.scriptPath)) return std::nullopt;
            scriptGiven = true;
        } else if (a == "--shots") {
            if (!value(cl.shotsDir)) return std::nullopt;
        } else if (a == "--server" || a == "--geo-url") {
            // Both options share one check; the reference picks the field to fill. A refused
            // address does get stored there, but cl is dropped with the nullopt.
            std::string& url = a == "--server" ? cl.serverBaseUrl : cl.geoUrl;
            if (!value(url)) return std::nullopt;
            std::string why;
            if (!IsWebAddress(url, &why)) {
                error = a + " needs an http:// or https:// address with a host, not \"" + url + "\": " + why;
                return std::nullopt;
            }
        } else if (a == "--pack") {
            if (!value(cl.packPath)) return std::nullopt;
            packGiven = true;
        } else if (a == "--now") {
            if (!value(cl.now)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            if (!ParseUnsigned(v, s)) {
                error = "--seed needs a non-negative integer, not \"" + v + "\"";
                return std::nullopt;
            }
            // The seed is optional, so "--seed 0" stays distinct from no seed given.
            cl.seed = s;
        } else if (a == "--quit-after") {
            // The negated comparison also turns away NaN, for which a plain "< 0" test would be
            // false; "inf" fails the upper bound.
            if (!value(v)) return std::nullopt;
            // The bound of a script's wait: a day. Past it a number only wraps or runs for hours.
            if (!ParseNumber(v, cl.quitAfterSeconds) || !(cl.quitAfterSeconds >= 0) ||
                cl.quitAfterSeconds > kMaxScriptSeconds) {
                error = "--quit-after needs a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxScriptSeconds)) + ", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, cl.frameWidth, cl.frameHeight)) {
                error = "--size needs WIDTHxHEIGHT (64 to 8192 pixels each), not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            // Options are compared whole, so "--size=640x480" and a bare word end here too.
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // An empty value is no folder: the game would otherwise quietly use the home folders.
    if (cl.dataDir.empty() && dataDirGiven) {
        error = "--data-dir needs a folder, not an empty name";
        return std::nullopt;
    }
    // The flags tell an option left out, whose empty field is fine, from one given an empty value.
    // Since this runs after the loop, only the last value of a repeated option counts. The tuples
    // hold references to the fields of cl, not copies.
    for (const auto& [name, given, value] :
         {std::tuple<const char*, bool, const std::string&>{"--script", scriptGiven, cl.scriptPath},
          {"--pack", packGiven, cl.packPath},
          {"--assets", assetsGiven, cl.assetsDir}}) {
        if (given && value.empty()) {
            error = std::string(name) + " needs a name, not an empty one";
            return std::nullopt;
        }
    }
    // Tested last so that --headless may also follow --script or --shots.
    if (!cl.headless && (!cl.scriptPath.empty() || !cl.shotsDir.empty())) {
        error = "--script and --shots need --headless";
        return std::nullopt;
    }
    return cl;
}

// The limits and defaults here are written out by hand: a change to the size bounds in ParseSize,
// to the frame size in CommandLine or to kMaxScriptSeconds needs the same change in this text.
std::string CommandLineUsage() {
    return "Usage: wordlamp [options]\n"
           "  --headless           run without a window (dummy video and audio, software renderer)\n"
           "  --script FILE        headless: run the commands of FILE, one a line\n"
           "  --shots DIR          headless: folder for the PNGs of 'shot NAME'\n"
           "  --size WxH           headless: frame size in pixels (default 1080x1920)\n"
           "  --seed N             seed of the random source (same seed, same game)\n"
           "  --pack FILE          play a level pack of your own (made with wordlamp-tool pack)\n"
           "  --now DATE           headless: wall clock start, YYYY-MM-DDTHH:MM:SS local time\n"
           "  --data-dir DIR       one folder for saves, settings and caches (default: wordlamp in\n"
           "                       $XDG_DATA_HOME, $XDG_CONFIG_HOME and $XDG_CACHE_HOME)\n"
           "  --assets DIR         asset folder (default: assets next to the binary, else the\n"
           "                       installed share/wordlamp)\n"
           "  --server URL         base address of the game's web server (configuration)\n"
           "  --geo-url URL        address of the IP geolocation service\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --draw-every-frame   draw every frame, also when nothing on screen changed\n"
           "  --still-backgrounds  still series pictures instead of the living scenes\n"
           "  --developer          developer panel and keys (T reveals a word, Q saves a shot)\n"
           "  --quit-after SECONDS close the game after this many seconds (at most 86400)\n"
           "  --verbose, -v        log debug lines too (default: warnings and errors only)\n"
           "  --version            name, version and the commit it was built from\n"
           "  --help, -h           this text\n";
}

}  // namespace wl
