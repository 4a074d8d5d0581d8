#pragma once
// wordlamp-tool pack TEXTFILE --out PACK: a level pack of the player's own from any text.
#include <ostream>
#include <string>
#include <vector>

#include "tool/ContentCommands.h"

namespace wl {

int RunPackCommand(const std::vector<std::string>& args, const ToolOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace wl
