#pragma once
// Packed resources are addressed by their path without extension ("Data/ws_config"); these find
// the file in the asset tree by trying the extensions the content build writes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace wl {

// The asset path with extension that `resourcePath` names, or nullopt when none exists.
std::optional<std::string> ResolveResource(Files& files, std::string_view resourcePath);
// The bytes of the resource, or nullopt (and one log line) when it is missing.
std::optional<std::string> LoadResource(Files& files, std::string_view resourcePath);

}  // namespace wl
