#pragma once
// Developer aid: logs every distinct character of the upper-cased level pack, in order of first
// appearance, so font makers know which glyphs the levels need.
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace wl {

class FileDispose {
  public:
    // Reads the pack, logs the characters and returns them.
    static std::string Start(wl::Files& files);
    static std::string DistinctCharacters(std::string_view utf8);
};

}  // namespace wl
