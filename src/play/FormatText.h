#pragma once
// Fills the numbered places of a localised pattern: "{0} {1}/{2}" with ("Psalms", "3", "12").
// One pass over the pattern, so an argument that itself holds "{1}" is left as it is; a place
// without an argument stays as written.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

inline std::string FormatText(std::string_view pattern, std::initializer_list<std::string> argList) {
    const std::vector<std::string> args(argList);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t j = i + 1, index = 0;
            while (j < pattern.size() && j - i <= 3 && pattern[j] >= '0' && pattern[j] <= '9')
                index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace wl
