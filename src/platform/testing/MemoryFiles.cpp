/*
 * Serves assets and player data from two separate maps, keyed by relative path or name. Reads,
 * writes and removals through the Files interface first pass the path check, which logs a refusal,
 * while the two existence checks apply the same rule silently. Tests fill the assets through
 * SetAsset, which skips the check, so an asset stored under an unsafe path cannot be read back.
 */
#include "platform/testing/MemoryFiles.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/PathRules.h"

namespace wl {

namespace {

// The same refusal as the disk backend, so tests see what the game would see.
bool Allowed(std::string_view path, const char* what) {
    if (IsSafeRelativePath(path)) return true;
    LogError(std::string("files: refused ") + what + " path \"" + std::string(path) + "\"");
    return false;
}

}  // namespace

void MemoryFiles::SetAsset(std::string_view path, std::string_view bytes) {
    assets_.insert_or_assign(std::string(path), std::string(bytes));
}

void MemoryFiles::RemoveAsset(std::string_view path) {
    auto it = assets_.find(path);
    if (it != assets_.end()) assets_.erase(it);
}

// Only a refused path is logged; an asset that does not exist gives nullopt quietly.
std::optional<std::string> MemoryFiles::ReadAsset(std::string_view path) {
    if (!Allowed(path, "asset")) return std::nullopt;
    auto it = assets_.find(path);
    if (it == assets_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryFiles::ReadAssetRange(std::string_view path, std::uint64_t offset,
                                                       std::size_t length) {
    if (!Allowed(path, "asset")) return std::nullopt;
    auto it = assets_.find(path);
    // The offset is compared first so that the subtraction cannot wrap below zero. With 10 bytes,
    // offset 8 and length 2 pass and length 3 fails; offset 10 with length 0 gives an empty
    // string, not nullopt.
    if (it == assets_.end() || offset > it->second.size() || length > it->second.size() - offset)
        return std::nullopt;
    return it->second.substr(static_cast<std::size_t>(offset), length);
}

bool MemoryFiles::AssetExists(std::string_view path) {
    return IsSafeRelativePath(path) && assets_.find(path) != assets_.end();
}

std::vector<std::string> MemoryFiles::ListAssets(std::string_view folder) {
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // An empty folder means the root and skips the path check; a folder of slashes alone ends up
    // here as empty too.
    if (!prefix.empty() && !Allowed(prefix, "asset folder")) return {};
    // The slash makes the match stop at a whole folder name: "ui/" does not match "uix/a.png". The
    // root keeps an empty prefix, which matches every path.
    if (!prefix.empty()) prefix.push_back('/');
    std::vector<std::string> names;
    for (const auto& [path, bytes] : assets_) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = path.substr(prefix.size());
        // Only direct children are listed: for "ui", "ui/a.png" gives "a.png" and "ui/icons/b.png"
        // is skipped, without naming "icons".
        if (rest.empty() || rest.find('/') != std::string::npos) continue;
        names.push_back(rest);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> MemoryFiles::ReadData(std::string_view name) {
    if (!Allowed(name, "data")) return std::nullopt;
    auto it = data_.find(name);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

// Both checks come before the map is touched, so a failed write keeps the old bytes and does not
// count in WriteCount().
bool MemoryFiles::WriteData(std::string_view name, std::string_view bytes) {
    if (!Allowed(name, "data")) return false;
    if (readOnly_) {
        LogError("files: cannot write \"" + std::string(name) + "\": the data folder is read-only");
        return false;
    }
    data_.insert_or_assign(std::string(name), std::string(bytes));
    ++writes_;
    return true;
}

bool MemoryFiles::DataExists(std::string_view name) {
    return IsSafeRelativePath(name) && data_.find(name) != data_.end();
}

bool MemoryFiles::RemoveData(std::string_view name) {
    if (!Allowed(name, "data")) return false;
    auto it = data_.find(name);
    // A missing name returns false before the read-only test, so that case logs nothing; removals
    // do not change writes_.
    if (it == data_.end()) return false;
    if (readOnly_) {
        LogError("files: cannot remove \"" + std::string(name) + "\": the data folder is read-only");
        return false;
    }
    data_.erase(it);
    return true;
}

}  // namespace wl
