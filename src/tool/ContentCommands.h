#pragma once
// The content subcommands of wordlamp-tool: levels, level N, catalogue LANG, hash TEXT, check.
#include <ostream>
#include <string>
#include <vector>

namespace wl {

struct ToolOptions {
    std::string assetsDir;
    std::string dataDir;  // empty: a scratch folder, removed afterwards
    bool verbose = false;
};

// 0 on success, 1 with one line on `err` on failure (unknown command, bad arguments, bad content).
int RunContentCommand(const std::string& command, const std::vector<std::string>& args,
                      const ToolOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wl
