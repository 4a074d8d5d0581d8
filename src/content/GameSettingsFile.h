#pragma once
// Where the configuration and the country code come from: "settings.json" in the settings folder
// ({"server_base_url": ..., "geo_url": ...}), overridden by what the command line gives. The same
// file may name the game's store page, its support address and its product name ("store_url",
// "support_address", "product_name"); the build sets their defaults.
#include <cstddef>
#include <string>

#include "content/GameConfig.h"
#include "platform/Files.h"

namespace wl {

struct GameLinks {
    std::string storeUrl;        // the page a five-star rating opens (http or https); empty: none
    std::string supportAddress;  // where the feedback mail goes; empty: the player names one
    std::string productName;     // the game's name in the mail's subject and the notification
};

class GameSettingsFile {
  public:
    static constexpr const char* kFileName = "settings.json";
    // An address longer than this is no address: it is ignored (and not logged whole).
    static constexpr std::size_t kMaxAddressBytes = 2048;
    // The file's values, each replaced by a non-empty override. A missing file is fine; a broken
    // one is logged and ignored. `earlier` is where the file was kept before the settings had a
    // folder of their own (the data folder); it is read when `files` has none.
    static ConfigSources Load(wl::Files& files, const ConfigSources& overrides, wl::Files* earlier = nullptr);
    // The build's links with what the file gives instead; a value that is not a web link, not a
    // plain address or not a short one-line name is logged and the default kept.
    static GameLinks LoadLinks(wl::Files& files, wl::Files* earlier = nullptr);
    static GameLinks DefaultLinks();
};

}  // namespace wl
