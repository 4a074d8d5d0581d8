// Wordlamp: a scripture word-search game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = wl::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "wordlamp: %s\n%s", error.c_str(), wl::CommandLineUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", wl::CommandLineUsage().c_str());
        return 0;
    }
    wl::GameApp app(*options);
    return app.Run();
}
