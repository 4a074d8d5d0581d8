#pragma once
// The read-only asset tree shipped with the game and the writable per-player data folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Files {
  public:
    virtual ~Files() = default;
    // Asset paths are relative to the asset root, with '/' separators and their extension.
    virtual std::optional<std::string> ReadAsset(std::string_view path) = 0;
    // `length` bytes of an asset from `offset`, for large files read a piece at a time; nullopt
    // when the file is missing or shorter than asked. This fallback reads the whole file.
    virtual std::optional<std::string> ReadAssetRange(std::string_view path, std::uint64_t offset,
                                                      std::size_t length) {
        auto bytes = ReadAsset(path);
        if (!bytes || offset > bytes->size() || length > bytes->size() - offset) return std::nullopt;
        return bytes->substr(static_cast<std::size_t>(offset), length);
    }
    virtual bool AssetExists(std::string_view path) = 0;
    // Names (not paths) of the files directly in an asset folder, sorted.
    virtual std::vector<std::string> ListAssets(std::string_view folder) = 0;

    // Data paths are relative to the data folder. Writes are atomic (temporary file + rename),
    // so a crash never leaves half a file; a failed write is logged and answers false.
    virtual std::string DataDir() = 0;
    virtual std::optional<std::string> ReadData(std::string_view name) = 0;
    virtual bool WriteData(std::string_view name, std::string_view bytes) = 0;
    virtual bool DataExists(std::string_view name) = 0;
    virtual bool RemoveData(std::string_view name) = 0;
};

}  // namespace wl
