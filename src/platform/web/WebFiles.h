#pragma once
// The browser's files. Assets: the packed asset file unpacked into the page's memory file system
// under one root, plus the assets left out of it (other languages' word lists and fonts), which are
// fetched from the server the first time they are read and then kept. An index of every asset,
// packed or not, answers AssetExists and ListAssets. The data folder lives in the browser's storage,
// one item a file, so that downloaded copies and settings survive a reload; every write is durable
// on return.
#include <functional>
#include <set>
#include <string>

#include "platform/Files.h"
#include "platform/web/StringStorage.h"

namespace wl {

class WebFiles : public Files {
  public:
    // `fetch(path)` reads an asset that is not packed (nullopt: it could not be had).
    using AssetFetch = std::function<std::optional<std::string>(const std::string& path)>;
    WebFiles(std::string assetRoot, const std::string& indexText, AssetFetch fetch, StringStorage& storage);

    std::optional<std::string> ReadAsset(std::string_view path) override;
    bool AssetExists(std::string_view path) override;
    std::vector<std::string> ListAssets(std::string_view folder) override;
    std::string DataDir() override { return "browser storage"; }
    std::optional<std::string> ReadData(std::string_view name) override;
    bool WriteData(std::string_view name, std::string_view bytes) override;
    bool DataExists(std::string_view name) override;
    bool RemoveData(std::string_view name) override;

    static constexpr const char* kDataPrefix = "wordlamp-file/";

  private:
    std::string assetRoot_;
    std::set<std::string, std::less<>> index_;
    AssetFetch fetch_;
    StringStorage& storage_;
};

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace wl
