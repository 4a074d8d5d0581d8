#pragma once
// The asset tree with a few files replaced in memory (a collection of levels opened from outside
// stands in for the shipped pack and catalogue); everything else, the data folder too, is the
// wrapped tree's.
#include <algorithm>
#include <map>

#include "platform/Files.h"

namespace wl {

class OverlayFiles : public Files {
  public:
    explicit OverlayFiles(Files& base) : base_(base) {}
    void SetAsset(std::string path, std::string bytes) { assets_[std::move(path)] = std::move(bytes); }

    std::optional<std::string> ReadAsset(std::string_view path) override {
        auto it = assets_.find(path);
        if (it != assets_.end()) return it->second;
        return base_.ReadAsset(path);
    }
    bool AssetExists(std::string_view path) override {
        return assets_.count(path) || base_.AssetExists(path);
    }
    std::vector<std::string> ListAssets(std::string_view folder) override {
        std::vector<std::string> names = base_.ListAssets(folder);
        const std::string prefix = std::string(folder) + (folder.empty() || folder.back() == '/' ? "" : "/");
        for (const auto& [path, bytes] : assets_) {
            if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
            std::string name = path.substr(prefix.size());
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string DataDir() override { return base_.DataDir(); }
    std::optional<std::string> ReadData(std::string_view name) override { return base_.ReadData(name); }
    bool WriteData(std::string_view name, std::string_view bytes) override {
        return base_.WriteData(name, bytes);
    }
    bool DataExists(std::string_view name) override { return base_.DataExists(name); }
    bool RemoveData(std::string_view name) override { return base_.RemoveData(name); }

  private:
    Files& base_;
    std::map<std::string, std::string, std::less<>> assets_;
};

}  // namespace wl
