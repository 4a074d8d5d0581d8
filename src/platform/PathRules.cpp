/*
 * Checks a path by walking its '/'-separated segments and refusing at the first bad one; it works
 * on the text alone and does not touch the disk.
 */
#include "platform/PathRules.h"

namespace wl {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // With <= a trailing slash is caught: for "a/" start reaches 2, the size, and the last segment
    // is empty.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace wl
