#pragma once
// The game's command-line options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;  // debug lines too; by default the log shows warnings and errors only
    bool fullscreen = false;
    bool developer = false;  // the developer panel and keys
    std::string dataDir;     // empty: the XDG data, config and cache folders; else all three here
    std::string assetsDir;   // empty: "assets" next to the binary, else the installed assets
    std::string scriptPath;
    std::string shotsDir;
    std::optional<uint64_t> seed;
    std::string packPath;         // a level pack of the player's own, in place of the shipped one
    double quitAfterSeconds = 0;  // 0: run until closed
    int frameWidth = 1080;        // headless frame size in pixels
    int frameHeight = 1920;
    std::string serverBaseUrl;  // the game's web server (configuration download)
    std::string geoUrl;         // the IP geolocation service
    std::string now;            // headless wall clock start, "YYYY-MM-DDTHH:MM:SS" local time

    // Window: draw every paced frame, also when nothing on screen changed.
    bool drawEveryFrame = false;
    // Still series pictures instead of the living scenes, as on a device marked low-performance.
    bool stillBackgrounds = false;
};

// Parses argv[1..]; nullopt with `error` set for an unknown option or a bad value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string CommandLineUsage();

}  // namespace wl
