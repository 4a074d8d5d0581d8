#pragma once
// Where the configuration and the country code come from: "settings.json" in the data folder
// ({"server_base_url": ..., "geo_url": ...}), overridden by what the command line gives.
#include <string>

#include "content/GameConfig.h"
#include "platform/Files.h"

namespace wl {

class GameSettingsFile {
  public:
    static constexpr const char* kFileName = "settings.json";
    // The file's values, each replaced by a non-empty override. A missing file is fine; a broken
    // one is logged and ignored.
    static ConfigSources Load(wl::Files& files, const ConfigSources& overrides);
};

}  // namespace wl
