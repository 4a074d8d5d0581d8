#pragma once
// The browser's files. Assets: the packed asset file unpacked into the page's memory file system
// under one root, plus the assets left out of it (meanings, the other Bibles, the music, other
// languages' fonts and word lists), which the page fetches in the background once home is shown
// and which land in the same tree. An index of every asset, packed or not, answers AssetExists and
// ListAssets. The page's thread never waits for one: reading an asset that has not landed asks for
// it first in line and answers missing for now (the game hears when it lands); a worker waits for
// it instead, or fetches it on its own thread. The data folder lives in the browser's storage, one
// item a file, so that downloaded copies and settings survive a reload; a write the storage refuses
// is kept in memory, read back from there and written again by Retry().
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/Files.h"
#include "platform/web/StringStorage.h"

namespace wl {

// Where the assets left out of the packed file come from.
class LaterAssets {
  public:
    virtual ~LaterAssets() = default;
    // Puts `path` first in the page's download; returns at once. The page answers with
    // WebFiles::Landed or WebFiles::Failed.
    virtual void Request(const std::string& path) = 0;
    // Whether the calling thread may wait for an asset (a worker may; the page's thread never).
    virtual bool MayWait() const = 0;
    // Fetches `path` on the calling thread, blocking it (only where MayWait()).
    virtual std::optional<std::string> FetchHere(const std::string& path) = 0;
};

class WebFiles : public Files {
  public:
    WebFiles(std::string assetRoot, const std::string& indexText, LaterAssets* later, StringStorage& storage);

    std::optional<std::string> ReadAsset(std::string_view path) override;
    bool AssetExists(std::string_view path) override;
    std::vector<std::string> ListAssets(std::string_view folder) override;
    std::string DataDir() override { return "browser storage"; }
    std::optional<std::string> ReadData(std::string_view name) override;
    bool WriteData(std::string_view name, std::string_view bytes) override;
    bool DataExists(std::string_view name) override;
    bool RemoveData(std::string_view name) override;

    // The background download may start (home is shown); until then a worker's read waits for it,
    // at most `kWorkerPatience`, so that the first level's download has the line to itself.
    void OpenBackground();
    // The page takes `path` for its download: false when it has landed or is being fetched already.
    bool Claim(const std::string& path);
    // An asset fetched by the page. Answers whether the page's thread asked for it and was told it
    // is missing (its reader should read it again).
    bool Landed(const std::string& path, std::string_view bytes);
    // An asset the page could not fetch (offline, or the server refused): readers stop waiting.
    void Failed(const std::string& path);
    bool HasLanded(std::string_view path);
    // Writes the data files the storage refused again; true when none is left waiting.
    bool Retry();
    // Data files written only in memory so far (the storage refused them).
    std::size_t HeldWrites() const { return held_.size(); }

    static constexpr const char* kDataPrefix = "wordlamp-file/";
    static constexpr std::chrono::seconds kWorkerPatience{20};

  private:
    std::string LocalPath(std::string_view path) const { return assetRoot_ + "/" + std::string(path); }
    void Keep(const std::string& path, std::string_view bytes);

    std::string assetRoot_;
    std::set<std::string, std::less<>> index_;
    LaterAssets* later_;
    StringStorage& storage_;
    // What the download is doing, shared by the page's thread and the workers.
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
    std::set<std::string, std::less<>> claimed_, landed_, failed_, missedOnPage_;
    // Data files the storage refused, by name (an empty optional: a removal that was refused).
    std::map<std::string, std::optional<std::string>, std::less<>> held_;
};

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace wl
