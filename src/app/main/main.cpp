// Wordlamp: a scripture word-search game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = wl::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "wordlamp: %s\n%s", error.c_str(), wl::CommandLineUsage().c_str());
        return 2;
    }
    // Set by the build (cmake/Install.cmake).
    const wl::BuildInfo build{WORDLAMP_VERSION, WORDLAMP_COMMIT, WORDLAMP_ASSETS_FROM_BINARY};
    if (options->help) {
        std::printf("%s", wl::CommandLineUsage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", wl::VersionText(build).c_str());
        return 0;
    }
    // A normal start prints nothing; the debug lines are there for whoever asks.
    wl::SetLogLevel(options->verbose ? wl::LogLevel::Debug : wl::LogLevel::Warning);
    wl::GameApp app(*options, build);
    const int status = app.Run();
    wl::FlushLog();
    return status;
}
