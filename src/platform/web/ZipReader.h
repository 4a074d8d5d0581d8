#pragma once
// A ZIP reader of our own for the browser build, where libzip is not to be had: the archive's
// central directory, stored and deflated entries (inflated by stb_image's zlib decoder) and the
// traditional PKWARE encryption. It answers with the same errors and results as the desktop's
// Archive, so the content code cannot tell them apart. Zip64, multi-disk archives and strong
// encryption are refused with a clear message; the game's archives use none of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"

namespace wl {

class ZipReader {
  public:
    // The bytes are kept by reference: they must outlive the reader.
    static std::optional<ZipReader> Open(std::string_view zipBytes, std::string* message = nullptr);

    std::vector<ArchiveEntryInfo> Entries() const;
    ArchiveRead Read(std::size_t index, std::string_view password, std::size_t maxBytes) const;
    ArchiveRead Read(std::string_view name, std::string_view password, std::size_t maxBytes) const;

  private:
    struct Entry {
        std::string name;
        uint16_t flags = 0;
        uint16_t method = 0;
        uint16_t modTime = 0;
        uint32_t crc = 0;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        uint64_t localOffset = 0;
    };
    explicit ZipReader(std::string_view bytes) : bytes_(bytes) {}
    std::string_view bytes_;
    std::vector<Entry> entries_;
};

// The CRC-32 of ZIP (and of PNG, gzip): polynomial 0xEDB88320.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace wl
