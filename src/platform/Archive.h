#pragma once
// Reading password-protected ZIP archives held in memory (traditional PKWARE encryption,
// stored and deflated entries). One archive object is for one thread at a time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

enum class ArchiveError {
    None,
    NotAnArchive,   // the bytes do not open as a ZIP archive
    NoEntry,        // the archive has no entry, or no entry of the asked name
    WrongPassword,  // the entry is encrypted and the password does not open it
    TooLarge,       // the entry header claims more than the caller's limit
    ReadFailed,     // damaged data, CRC mismatch, short read
};

struct ArchiveEntryInfo {
    std::string name;
    std::size_t uncompressedSize = 0;  // as the entry header records it
    bool encrypted = false;
};

struct ArchiveRead {
    ArchiveError error = ArchiveError::None;
    std::string message;  // human-readable description of the failure, empty on success
    std::string name;     // the entry's name
    std::string bytes;    // the entry's content
    bool ok() const { return error == ArchiveError::None; }
};

class Archive {
  public:
    // Opens the bytes (kept by reference: they must outlive the archive).
    static std::optional<Archive> Open(std::string_view zipBytes, std::string* message = nullptr);
    Archive(Archive&&) noexcept;
    Archive& operator=(Archive&&) noexcept;
    ~Archive();

    std::vector<ArchiveEntryInfo> Entries() const;
    // Reads entry `index` (archive order) with `password` (empty: none). Entries whose header
    // claims more than `maxBytes` are refused with TooLarge before anything is allocated.
    ArchiveRead Read(std::size_t index, std::string_view password, std::size_t maxBytes) const;
    // The first entry whose name equals `name` exactly.
    ArchiveRead Read(std::string_view name, std::string_view password, std::size_t maxBytes) const;

  private:
    struct Impl;
    explicit Archive(Impl* impl);
    Impl* impl_ = nullptr;
};

}  // namespace wl
