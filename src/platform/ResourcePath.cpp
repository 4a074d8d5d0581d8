/*
 * Finds a resource by asking the asset tree about one candidate name after another, and reads the
 * one ResolveResource settles on.
 */
#include "platform/ResourcePath.h"

#include <array>

#include "platform/Log.h"

namespace wl {

namespace {
// The order decides: with both x.json and x.png present, "x" means x.json. The empty last entry
// lets a path that already has its extension match as it stands.
constexpr std::array<std::string_view, 9> kExtensions = {".bytes", ".json", ".txt", ".png", ".wav",
                                                         ".ogg",   ".ttf",  ".otf", ""};
}

std::optional<std::string> ResolveResource(Files& files, std::string_view resourcePath) {
    if (resourcePath.empty()) return std::nullopt;
    for (std::string_view ext : kExtensions) {
        std::string candidate(resourcePath);
        candidate += ext;
        if (files.AssetExists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> LoadResource(Files& files, std::string_view resourcePath) {
    auto path = ResolveResource(files, resourcePath);
    if (!path) {
        LogWarning(std::string("resource not found: ") + std::string(resourcePath));
        return std::nullopt;
    }
    return files.ReadAsset(*path);
}

}  // namespace wl
