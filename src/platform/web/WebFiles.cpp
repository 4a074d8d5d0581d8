#include "platform/web/WebFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/PathRules.h"

namespace wl {

namespace fs = std::filesystem;

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// In one piece: a stream copied through its buffer goes a character at a time, which in the
// browser costs seconds for the meaning list.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // An empty file keeps `bytes` empty and is returned as an empty string, distinct from the
        // nullopt of a file that does not open.
        if (size > 0) bytes.resize(static_cast<std::size_t>(size));
        std::rewind(f);
    }
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // A short read counts as failure, so a caller does not get a truncated file.
    const bool ok = got == bytes.size() && !std::ferror(f);
    std::fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

// Checks a path and logs a refusal, with `what` naming the kind of path. The two existence checks
// call IsSafeRelativePath directly and so stay quiet.
bool Allowed(std::string_view path, const char* what) {
    if (IsSafeRelativePath(path)) return true;
    LogError(std::string("files: refused ") + what + " path \"" + std::string(path) + "\"");
    return false;
}

}  // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit characters, with '=' for the
// missing ones. "Hi" gives n = 0x486900, the indices 18, 6 and 36, and so "SGk=".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Strict inverse of Base64Encode: a wrong length, a foreign character or misplaced padding gives
// nullopt. Empty text decodes to an empty string, so an empty file survives the round trip.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Nothing but padding may follow padding: "SG=k" is refused here.
            if (pad) return std::nullopt;
            v[k] = value(c);
            if (v[k] < 0) return std::nullopt;
        }
        uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((n >> 16) & 0xff);
        // Each '=' stands for one byte less: "SGk=" has pad 1 and yields two bytes.
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

WebFiles::WebFiles(std::string assetRoot, const std::string& indexText, LaterAssets* later,
                   StringStorage& storage)
    : assetRoot_(std::move(assetRoot)), later_(later), storage_(storage) {
    std::istringstream lines(indexText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (IsSafeRelativePath(line))
            index_.insert(line);
        else
            LogWarning("files: the asset index names an unsafe path \"" + line + "\"; left out");
    }
    if (index_.empty()) LogError("files: the asset index is empty; only packed assets can be read");
}

void WebFiles::Keep(const std::string& path, std::string_view bytes) {
    const std::string local = LocalPath(path);
    std::error_code ec;
    fs::create_directories(fs::path(local).parent_path(), ec);
    // Written whole under another name first: a reader never sees half a file.
    const std::string part = local + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(part, local, ec);
    if (ec) LogError("files: the asset \"" + path + "\" could not be kept: " + ec.message());
}

std::optional<std::string> WebFiles::ReadAsset(std::string_view path) {
    if (!Allowed(path, "asset")) return std::nullopt;
    const std::string name(path);
    if (auto bytes = ReadWhole(LocalPath(path))) return bytes;
    if (index_.find(path) == index_.end() || !later_) return std::nullopt;
    if (!later_->MayWait()) {
        bool first = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (landed_.count(name)) return ReadWhole(LocalPath(path));
            failed_.erase(name);  // asked again: the network may be back
            first = missedOnPage_.insert(name).second;
        }
        later_->Request(name);
        if (first) LogWarning("files: \"" + name + "\" is still downloading; it is fetched first");
        return std::nullopt;
    }
    // A worker: waits for the page's download, or fetches the asset itself.
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait_for(hold, kWorkerPatience, [this] { return open_; });
    failed_.erase(name);
    const bool mine = !landed_.count(name) && claimed_.insert(name).second;
    if (!mine) {
        // The page is fetching it; its answer comes on the page's thread, which may itself be
        // waiting for this worker: after a while the worker fetches it on its own.
        changed_.wait_for(hold, kWorkerPatience, [&] { return landed_.count(name) || failed_.count(name); });
        if (landed_.count(name)) {
            hold.unlock();
            return ReadWhole(LocalPath(path));
        }
    }
    hold.unlock();
    auto bytes = later_->FetchHere(name);
    if (!bytes) {
        LogError("files: the asset \"" + name + "\" could not be fetched");
        Failed(name);
        return std::nullopt;
    }
    Landed(name, *bytes);
    return bytes;
}

void WebFiles::OpenBackground() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
}

bool WebFiles::Claim(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock_);
    if (landed_.count(path)) return false;
    failed_.erase(path);
    return claimed_.insert(path).second;
}

bool WebFiles::Landed(const std::string& path, std::string_view bytes) {
    if (!IsSafeRelativePath(path) || index_.find(path) == index_.end()) {
        LogError("files: a download of \"" + path + "\", which is no asset, is dropped");
        return false;
    }
    Keep(path, bytes);
    std::lock_guard<std::mutex> hold(lock_);
    landed_.insert(path);
    claimed_.erase(path);
    const bool missed = missedOnPage_.erase(path) > 0;
    changed_.notify_all();
    return missed;
}

void WebFiles::Failed(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock_);
    claimed_.erase(path);
    failed_.insert(path);
    changed_.notify_all();
}

bool WebFiles::HasLanded(std::string_view path) {
    std::lock_guard<std::mutex> hold(lock_);
    return landed_.find(path) != landed_.end();
}

bool WebFiles::AssetExists(std::string_view path) {
    if (!IsSafeRelativePath(path)) return false;
    std::error_code ec;
    return index_.find(path) != index_.end() || fs::is_regular_file(LocalPath(path), ec);
}

// Lists the files directly in a folder, by bare name and from the index alone. For "maps/", the
// entries "maps/a.txt" and "maps/b/c.txt" give just "a.txt"; an empty folder means the root.
std::vector<std::string> WebFiles::ListAssets(std::string_view folder) {
    std::string_view f = folder;
    while (!f.empty() && f.back() == '/') f.remove_suffix(1);
    if (!f.empty() && !Allowed(f, "asset folder")) return {};
    const std::string prefix = f.empty() ? std::string() : std::string(f) + "/";
    std::vector<std::string> names;
    // Names sharing a prefix lie together in sorted order, so the walk starts at the first and
    // stops at the first that differs.
    for (auto it = index_.lower_bound(prefix);
         it != index_.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
        std::string rest = it->substr(prefix.size());
        if (rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;  // the index is sorted, and so is every folder's part of it
}

std::optional<std::string> WebFiles::ReadData(std::string_view name) {
    if (!Allowed(name, "data")) return std::nullopt;
    if (auto it = held_.find(name); it != held_.end()) return it->second;
    const std::string key = kDataPrefix + std::string(name);
    auto items = storage_.Items(key);
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    auto bytes = Base64Decode(it->second);
    if (!bytes) LogError("files: the stored file \"" + std::string(name) + "\" is damaged; read as missing");
    return bytes;
}

bool WebFiles::WriteData(std::string_view name, std::string_view bytes) {
    if (!Allowed(name, "data")) return false;
    if (storage_.Set(kDataPrefix + std::string(name), Base64Encode(bytes))) {
        held_.erase(std::string(name));
        return true;
    }
    if (held_.empty())
        LogError("files: the browser's storage refused the file \"" + std::string(name) +
                 "\" (full, or switched off); it is kept for this visit and written again later");
    held_[std::string(name)] = std::string(bytes);
    return false;
}

bool WebFiles::Retry() {
    for (auto it = held_.begin(); it != held_.end();) {
        const std::string key = kDataPrefix + it->first;
        const bool ok = it->second ? storage_.Set(key, Base64Encode(*it->second)) : storage_.Remove(key);
        if (!ok) return false;
        it = held_.erase(it);
    }
    return true;
}

bool WebFiles::DataExists(std::string_view name) {
    if (!IsSafeRelativePath(name)) return false;
    if (auto it = held_.find(name); it != held_.end()) return it->second.has_value();
    const std::string key = kDataPrefix + std::string(name);
    return storage_.Items(key).count(key) != 0;
}

bool WebFiles::RemoveData(std::string_view name) {
    if (!Allowed(name, "data")) return false;
    if (storage_.Remove(kDataPrefix + std::string(name))) {
        held_.erase(std::string(name));
        return true;
    }
    held_[std::string(name)] = std::nullopt;
    return false;
}

}  // namespace wl
