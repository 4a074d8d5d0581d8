#pragma once
// Files on the local disk: the asset tree under one root folder and the player's data folder,
// created with its parents when missing (owner-only, 0700: what is in it is the player's own). Every name
// must be relative and stay inside its folder; other names are refused and logged. Writes go to a temporary
// file that is synced and renamed over the old one, so a crash leaves either the old or the new file, never
// half of one.
#include <string>
#include <system_error>

#include "platform/Files.h"

namespace wl {

class DiskFiles : public Files {
  public:
    DiskFiles(std::string assetRoot, std::string dataDir);

    std::optional<std::string> ReadAsset(std::string_view path) override;
    std::optional<std::string> ReadAssetRange(std::string_view path, std::uint64_t offset,
                                              std::size_t length) override;
    bool AssetExists(std::string_view path) override;
    std::vector<std::string> ListAssets(std::string_view folder) override;
    std::string DataDir() override { return dataDir_; }
    std::optional<std::string> ReadData(std::string_view name) override;
    bool WriteData(std::string_view name, std::string_view bytes) override;
    bool DataExists(std::string_view name) override;
    bool RemoveData(std::string_view name) override;

    // Whether the data folder exists and could be written when this object was made.
    bool DataWritable() const { return dataWritable_; }

  private:
    std::string assetRoot_;
    std::string dataDir_;
    bool dataWritable_ = false;
};

// The player's folders: saves, the settings file, and copies that can be fetched again.
struct PlayerFolders {
    std::string data, config, cache;
    static PlayerFolders All(const std::string& folder) { return {folder, folder, folder}; }
};

// $XDG_DATA_HOME/wordlamp, $XDG_CONFIG_HOME/wordlamp and $XDG_CACHE_HOME/wordlamp; an unset or
// relative variable means ~/.local/share, ~/.config or ~/.cache.
PlayerFolders DefaultPlayerFolders();

// The largest file of its kind (by its extension) the game reads whole: a few MiB for settings and
// other text, more for pictures, fonts, packs and sounds. A larger file is refused with a line.
std::size_t ReadLimitFor(std::string_view path);

// A file named by the player (a script, a pack), read whole when it has at most `limit` bytes; it
// may be a pipe or a device. Otherwise nullopt with `problem` saying why (a folder says so).
std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit, std::string& problem);

// Makes `folder` and its missing parents with mode 0700; folders that exist keep their modes.
bool MakePrivateFolders(const std::string& folder, std::error_code& ec);

}  // namespace wl
