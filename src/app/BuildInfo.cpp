/*
 * Makes the version line and finds the folder the assets are read from. The running binary's
 * folder, read from /proc, is the starting point of the asset search. File system errors land in
 * an error_code, so a failed look-up becomes a fallback or an empty result, not an exception.
 */
#include "app/BuildInfo.h"

#include <filesystem>

namespace wl {

namespace fs = std::filesystem;

std::string VersionText(const BuildInfo& build) {
    std::string commit = build.commit.empty() ? "unknown" : build.commit;
    return "Wordlamp " + build.version + " (commit " + commit + ")";
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::optional<std::string> FindAssetFolder(const std::string& given, const std::string& exeDir,
                                           const std::string& assetsFromBinary, std::string& error) {
    std::error_code ec;
    if (!given.empty()) {
        // A folder that was asked for but is missing ends the search, with no fallback to the
        // others.
        if (fs::is_directory(given, ec)) return given;
        error = "the asset folder " + given + " (--assets) does not exist";
        return std::nullopt;
    }
    // The build tree first: a binary run from its build folder must use the assets built with it.
    const std::string buildTree = exeDir + "/assets";
    if (fs::is_directory(buildTree, ec)) return buildTree;
    std::string installed;
    if (!assetsFromBinary.empty()) {
        // The ".." parts are folded as text: /usr/bin with ../share/wordlamp gives
        // /usr/share/wordlamp.
        installed = (fs::path(exeDir) / assetsFromBinary).lexically_normal().string();
        if (fs::is_directory(installed, ec)) return installed;
    }
    error = "no asset folder at " + buildTree + (installed.empty() ? "" : " or " + installed) +
            " (build the content, or pass --assets DIR)";
    return std::nullopt;
}

}  // namespace wl
