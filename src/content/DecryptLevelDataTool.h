#pragma once
// Readers of the password-protected ZIP resources (level pack, catalogue, word lists). The
// first-entry reader turns every failure into false and a log line; the named-entry reader
// returns the whole entry, nullopt when absent, or throws ArchiveReadFailure.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace wl {

// A failure of the named-entry reader: what() is the fixed message, cause() the underlying one.
class ArchiveReadFailure : public std::runtime_error {
  public:
    explicit ArchiveReadFailure(std::string cause);
    const std::string& cause() const { return cause_; }

  private:
    std::string cause_;
};

class DecryptLevelDataTool {
  public:
    // Larger entries are refused before anything is allocated: a damaged header must not make
    // the game reserve gigabytes. The shipped entries are a few megabytes at most.
    static constexpr std::size_t kMaxEntryBytes = 64u << 20;
    static constexpr const char* kFailureMessage = "文件读取发生错误";

    // Packed resource at `path` (without extension): false on any failure, with a log line.
    static bool UnzipFile(wl::Files& files, std::string_view path, std::string& text);
    // First entry of the archive bytes. Reading failures give false and a log line; opening or
    // password failures throw std::runtime_error for the path form to report. No entry: true
    // and `text` untouched.
    static bool UnzipFile(std::string_view bytes, std::string& text, std::size_t maxBytes = kMaxEntryBytes);
    // The entry named exactly `entryName`, or nullopt; throws ArchiveReadFailure on failure.
    static std::optional<std::string> DecryptFile(std::string_view bytes, std::string_view entryName,
                                                  std::string_view password,
                                                  std::size_t maxBytes = kMaxEntryBytes);
};

}  // namespace wl
