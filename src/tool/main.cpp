// wordlamp-tool: content checks and look-ups for content authors and bug reports, on the game's
// own readers. Output is JSON on stdout; failures print one clear line on stderr and exit 1.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tool/BoardCommands.h"
#include "tool/ContentCommands.h"
#include "tool/PackCommand.h"

namespace {

void Usage(std::ostream& err) {
    err << "usage: wordlamp-tool [--assets DIR] [--data-dir DIR] COMMAND [ARGS]\n"
           "  levels            level count and sections\n"
           "  level N           one level\n"
           "  catalogue LANG    chapters and series of a language (code such as en, de)\n"
           "  hash TEXT         the level hash of TEXT\n"
           "  check             validate the shipped content\n"
           "  layout ...        board layout of a level\n"
           "  snap ...          drag snapping\n"
           "  pack TEXT --out PACK  a level pack of your own from a text (a passage a line,\n"
           "                    an optional reference before a tab); play it with wordlamp --pack PACK\n";
}

// Picks the assets folder beside the executable: /opt/tool/wordlamp-tool gives /opt/tool/assets.
// /proc/self/exe is Linux's link to the running binary, so the current folder does not matter; if
// the link cannot be read, argv0 is resolved against the current folder instead.
std::string DefaultAssets(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

}  // namespace

// Goes over the arguments twice: first only to find a board command, then to collect the global
// options, which may stand before or after the command word.
int main(int argc, char** argv) {
    wl::ToolOptions options;
    options.assetsDir = DefaultAssets(argv[0]);
    std::vector<std::string> rest;
    // The board's commands get every argument but the command word, options included.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The value is skipped along with its option, so in "--assets snap check" the folder name
        // is not taken for the command.
        if (a == "--assets" || a == "--data-dir") {
            ++i;
            continue;
        }
        if (a.rfind("--", 0) == 0) continue;
        // The first plain word decides. Any other command ends this scan, so the snap in "hash
        // snap" stays an argument.
        if (a != "layout" && a != "snap") break;
        std::vector<std::string> forwarded;
        for (int k = 1; k < argc; ++k)
            if (k != i) forwarded.emplace_back(argv[k]);
        return a == "layout" ? wl::RunLayoutCommand(forwarded, std::cout, std::cerr)
                             : wl::RunSnapCommand(forwarded, std::cout, std::cerr);
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The next argument is taken as the folder whatever it looks like, and a repeated option
        // overwrites the earlier one.
        if ((a == "--assets" || a == "--data-dir") && i + 1 < argc) {
            (a == "--assets" ? options.assetsDir : options.dataDir) = argv[++i];
        } else if (a == "--assets" || a == "--data-dir") {
            std::cerr << "wordlamp-tool: " << a << " needs a folder\n";
            return 1;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        } else {
            // Options not known here, such as pack's --out, are kept in order for the command to
            // judge.
            rest.push_back(std::move(a));
        }
    }
    if (rest.empty()) {
        Usage(std::cerr);
        return 1;
    }
    std::string command = rest.front();
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    if (command == "pack") return wl::RunPackCommand(args, options, std::cout, std::cerr);
    // Every word but pack ends up here, so unknown commands are reported by RunContentCommand.
    return wl::RunContentCommand(command, args, options, std::cout, std::cerr);
}
