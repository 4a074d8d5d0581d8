/*
 * Reads assets from one folder, keeps saved data in another, and works out where a player's
 * folders lie. DiskFiles checks every incoming name with IsSafeRelativePath before Join puts it
 * under its root. ReadAsset and ReadData go through ReadWhole, which takes its size limit from
 * ReadLimitFor and leaves the reading to ReadOpen; ReadFileUpTo uses the same loop with its
 * caller's limit. WriteData replaces a file by writing a temporary one and renaming it. Failures
 * come back as nullopt, false or an empty list, and a missing file is not logged as an error.
 */
#include "platform/DiskFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/PathRules.h"

namespace wl {

namespace fs = std::filesystem;

namespace {

bool Allowed(std::string_view path, const char* what) {
    if (IsSafeRelativePath(path)) return true;
    LogError(std::string("files: refused ") + what + " path \"" + std::string(path) + "\"");
    return false;
}

// "a" and "a/" both give "a/b" for the name "b"; an empty folder gives the bare name, without a
// leading slash.
std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

// Rounds down, which loses nothing for the whole-MiB limits of ReadLimitFor.
std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

// Reads until the end or one byte past `limit`. Empty `problem` with nullopt: the file is missing.
std::optional<std::string> ReadOpen(int fd, const std::string& path, std::size_t limit,
                                    std::string& problem) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = "cannot read " + path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked before appending, so `bytes` never grows past the limit, and a file of exactly
        // `limit` bytes is still read. The count is needed even after a size check, as a file can
        // grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            problem = path + " is larger than the " + Mebibytes(limit) + " such a file may have; not read";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// nullopt for a missing file without a log line (callers ask for optional files all the time);
// other failures, a file over its kind's limit among them, are logged.
std::optional<std::string> ReadWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a step of the path is a file, so the target is missing just as with
        // ENOENT.
        if (errno != ENOENT && errno != ENOTDIR)
            LogError("files: cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Opening a folder for reading succeeds, so it has to be caught here. Asking the descriptor
    // rather than the path makes sure the answer is about the file being read.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        LogError("files: " + path + " is not a regular file");
        return std::nullopt;
    }
    const std::size_t limit = ReadLimitFor(path);
    std::string problem;
    // Refuses a large file before reading any of it; the first test keeps a negative size out of
    // the unsigned cast.
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > limit) {
        problem = path + " has " + std::to_string(st.st_size) + " bytes, more than the " + Mebibytes(limit) +
                  " such a file may have; not read";
    }
    std::optional<std::string> bytes;
    if (problem.empty()) bytes = ReadOpen(fd, path, limit, problem);
    ::close(fd);
    if (!bytes) LogError("files: " + problem);
    return bytes;
}

// A write may take fewer bytes than offered, so the rest is offered again. A result of 0 counts as
// failure, since retrying it could loop forever. Empty input succeeds at once.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

DiskFiles::DiskFiles(std::string assetRoot, std::string dataDir)
    : assetRoot_(std::move(assetRoot)), dataDir_(std::move(dataDir)) {
    std::error_code ec;
    MakePrivateFolders(dataDir_, ec);
    if (ec) {
        LogError("files: cannot create the folder " + dataDir_ + ": " + ec.message() +
                 "; nothing can be saved in it");
        return;
    }
    // Making or renaming a file in a folder needs both write and search permission on it.
    dataWritable_ = ::access(dataDir_.c_str(), W_OK | X_OK) == 0;
    if (!dataWritable_)
        LogError("files: the folder " + dataDir_ + " is not writable; nothing can be saved in it");
}

std::optional<std::string> DiskFiles::ReadAsset(std::string_view path) {
    if (!Allowed(path, "asset")) return std::nullopt;
    return ReadWhole(Join(assetRoot_, path));
}

// All or nothing: a range that does not lie wholly inside the file gives nullopt, not a shorter
// string. No ReadLimitFor limit applies here.
std::optional<std::string> DiskFiles::ReadAssetRange(std::string_view path, std::uint64_t offset,
                                                     std::size_t length) {
    if (!Allowed(path, "asset")) return std::nullopt;
    const std::string full = Join(assetRoot_, path);
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            LogError("files: cannot open " + full + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Subtracting instead of adding offset and length avoids overflow, and testing the offset
    // first keeps the difference from wrapping. In a file of 100 bytes at offset 90, a length of
    // 10 passes and 11 is refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || offset > static_cast<uint64_t>(st.st_size) ||
        length > static_cast<uint64_t>(st.st_size) - offset) {
        ::close(fd);
        return std::nullopt;
    }
    // Allocated after the range check, so the size asked for is bounded by the file's size.
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // an error or the end of the file: shorter than asked
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got < length) return std::nullopt;
    return bytes;
}

bool DiskFiles::AssetExists(std::string_view path) {
    // Skips Allowed, so an unsafe path is a plain "no" without a log line.
    return IsSafeRelativePath(path) && IsRegularFile(Join(assetRoot_, path));
}

std::vector<std::string> DiskFiles::ListAssets(std::string_view folder) {
    std::string_view f = folder;
    while (!f.empty() && f.back() == '/') f.remove_suffix(1);
    // An empty folder, or one of slashes alone, means the asset root itself.
    if (!f.empty() && !Allowed(f, "asset folder")) return {};
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(f.empty() ? fs::path(assetRoot_) : fs::path(Join(assetRoot_, f)), ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        // An error code per entry: one that cannot be examined is left out and the listing goes
        // on.
        std::error_code fileEc;
        if (entry.is_regular_file(fileEc)) names.push_back(entry.path().filename().string());
    }
    // The file system gives entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> DiskFiles::ReadData(std::string_view name) {
    if (!Allowed(name, "data")) return std::nullopt;
    return ReadWhole(Join(dataDir_, name));
}

// A reader finds either the old content or the new, never half of it, because the rename swaps the
// file in one step. Until then the old file stays untouched, and a failure leaves it in place.
bool DiskFiles::WriteData(std::string_view name, std::string_view bytes) {
    if (!Allowed(name, "data")) return false;
    const std::string target = Join(dataDir_, name);
    const fs::path folder = fs::path(target).parent_path();
    std::error_code ec;
    // The name may contain folders, which are made here if missing.
    MakePrivateFolders(folder.string(), ec);
    if (ec) {
        LogError("files: cannot write " + target + ": " + ec.message());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The temporary file lies beside the target because a rename cannot cross file systems.
    // Process id and counter keep simultaneous writers apart, and O_EXCL below fails rather than
    // write into a file that is already there.
    const std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("files: cannot write " + target + ": " + std::strerror(errno));
        return false;
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the new
    // name on an incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept because the close and unlink below may overwrite errno before it is logged.
    int savedErrno = errno;
    // close can report a write error that was held back; an earlier failure keeps its own errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogError("files: cannot write " + target + ": " + std::strerror(savedErrno));
        return false;
    }
    // The rename itself is only durable once the folder is synced.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened for syncing does not
    // turn the result into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool DiskFiles::DataExists(std::string_view name) {
    return IsSafeRelativePath(name) && IsRegularFile(Join(dataDir_, name));
}

// True only when a file was removed: a missing one gives false too, but without a log line.
bool DiskFiles::RemoveData(std::string_view name) {
    if (!Allowed(name, "data")) return false;
    const std::string path = Join(dataDir_, name);
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) LogError("files: cannot remove " + path + ": " + std::strerror(errno));
    return false;
}

// Goes by the last dot of the last path step: "a.b/c" has no extension and gets 16 MiB, "a/b.json"
// gets 4. The comparison is case-sensitive, so "b.JSON" gets 16.
std::size_t ReadLimitFor(std::string_view path) {
    constexpr std::size_t MiB = 1024 * 1024;
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    // Settings, configuration, catalogue and text files are small things a person could write.
    if (ext == ".json" || ext == ".txt" || ext == ".md") return 4 * MiB;
    // Sound clips and the music (held whole by the sound backend).
    if (ext == ".wav" || ext == ".ogg") return 32 * MiB;
    // Fonts, pictures, packed word lists and level packs.
    return 16 * MiB;
}

// Unlike ReadWhole it logs nothing and reports a missing file as a problem too, so nullopt always
// comes with `problem` filled. Folders alone are refused by kind; pipes and devices are read up to
// the limit.
std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit, std::string& problem) {
    problem.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        problem = path + " is a folder, not a file";
        return std::nullopt;
    }
    auto bytes = ReadOpen(fd, path, limit, problem);
    ::close(fd);
    return bytes;
}

namespace {

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        // Without an absolute HOME, the user database is asked; if that has no absolute path
        // either, the result is empty.
        struct passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return home && home[0] == '/' ? home : "";
}

// `variable`/wordlamp, else `fallback` under the home folder. Relative values are to be ignored,
// as the base directory rules say. With no home at all, everything stays in one folder here.
std::string BaseFolder(const char* variable, const char* fallback, const std::string& home) {
    const char* xdg = std::getenv(variable);
    // XDG_DATA_HOME=/x gives /x/wordlamp; unset, with the home /home/a, the data folder is
    // /home/a/.local/share/wordlamp.
    if (xdg && xdg[0] == '/') return Join(xdg, "wordlamp");
    if (!home.empty()) return Join(Join(home, fallback), "wordlamp");
    return "wordlamp-data";
}

}  // namespace

// Only works out the paths; no folder is made here.
PlayerFolders DefaultPlayerFolders() {
    const std::string home = HomeDir();
    return {BaseFolder("XDG_DATA_HOME", ".local/share", home), BaseFolder("XDG_CONFIG_HOME", ".config", home),
            BaseFolder("XDG_CACHE_HOME", ".cache", home)};
}

// Mode 0700 goes to the folders made here; existing ones keep theirs. On failure, the steps made
// before it stay.
bool MakePrivateFolders(const std::string& folder, std::error_code& ec) {
    ec.clear();
    if (folder.empty()) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // Each missing step is made in turn, so that parents made here are private too.
    fs::path path = fs::path(folder).lexically_normal();
    // Grows by one part per round: "/a/b" gives "/", "/a" and "/a/b".
    fs::path step;
    for (const fs::path& part : path) {
        step /= part;
        // These parts name nothing to create; the empty one comes from a trailing slash.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        // Creating first and looking afterwards means that a folder another process makes at the
        // same moment counts as success.
        if (::mkdir(step.c_str(), 0700) == 0) continue;
        int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(step.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        // EEXIST here means the name is taken by something other than a folder, which ENOTDIR
        // describes better.
        ec = std::error_code(err == EEXIST ? ENOTDIR : err, std::generic_category());
        return false;
    }
    return true;
}

}  // namespace wl
