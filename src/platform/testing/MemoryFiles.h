#pragma once
// Assets and player data held in maps, for tests. The data folder can be made read-only to see
// how callers cope with writes that fail.
#include <map>
#include <string>

#include "platform/Files.h"

namespace wl {

class MemoryFiles : public Files {
  public:
    explicit MemoryFiles(std::string dataDir = "/memory/data") : dataDir_(std::move(dataDir)) {}

    void SetAsset(std::string_view path, std::string_view bytes);
    void RemoveAsset(std::string_view path);
    // Writes and removals fail (logged, false) while the data folder is read-only.
    void SetDataReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::map<std::string, std::string, std::less<>>& Data() const { return data_; }
    int WriteCount() const { return writes_; }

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

  private:
    std::map<std::string, std::string, std::less<>> assets_;
    std::map<std::string, std::string, std::less<>> data_;
    std::string dataDir_;
    bool readOnly_ = false;
    int writes_ = 0;
};

}  // namespace wl
