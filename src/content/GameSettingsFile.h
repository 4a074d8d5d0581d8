#pragma once
// Where the configuration and the country code come from: "settings.json" in the settings folder
// ({"server_base_url": ..., "geo_url": ...}), overridden by what the command line gives.
#include <cstddef>
#include <string>

#include "content/GameConfig.h"
#include "platform/Files.h"

namespace wl {

class GameSettingsFile {
  public:
    static constexpr const char* kFileName = "settings.json";
    // An address longer than this is no address: it is ignored (and not logged whole).
    static constexpr std::size_t kMaxAddressBytes = 2048;
    // The file's values, each replaced by a non-empty override. A missing file is fine; a broken
    // one is logged and ignored. `earlier` is where the file was kept before the settings had a
    // folder of their own (the data folder); it is read when `files` has none.
    static ConfigSources Load(wl::Files& files, const ConfigSources& overrides, wl::Files* earlier = nullptr);
};

}  // namespace wl
