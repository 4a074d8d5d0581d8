#pragma once
// What the binary knows of its own build, and where it finds its assets: next to itself in the
// build tree, or in the data folder of the prefix it was installed to.
#include <optional>
#include <string>

namespace wl {

struct BuildInfo {
    std::string version;           // the project's version, e.g. "0.1"
    std::string commit;            // what `git describe` said when the build was configured
    std::string assetsFromBinary;  // the installed asset folder, relative to the binary's folder
};

// One line for --version: "Wordlamp 0.1 (commit 8580868)".
std::string VersionText(const BuildInfo& build);

// The folder of the running binary ("." when /proc does not say).
std::string ExecutableDir();

// `given` (from --assets) when set, else the first folder that exists of `exeDir`/assets and
// `exeDir`/`assetsFromBinary`. nullopt with `error` naming what was tried.
std::optional<std::string> FindAssetFolder(const std::string& given, const std::string& exeDir,
                                           const std::string& assetsFromBinary, std::string& error);

}  // namespace wl
