#pragma once
// The one rule for file names handed to Files: relative, '/'-separated, never climbing out.
#include <string_view>

namespace wl {

// True for a non-empty relative path with no "..", no empty or "." segments, no backslash and
// no NUL; such a path cannot leave the folder it is resolved against.
bool IsSafeRelativePath(std::string_view path);

}  // namespace wl
