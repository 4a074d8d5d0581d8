#pragma once
// The board's subcommands of wordlamp-tool: laying out a level and snapping drags.
#include <ostream>
#include <string>
#include <vector>

namespace wl {

int RunLayoutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSnapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace wl
