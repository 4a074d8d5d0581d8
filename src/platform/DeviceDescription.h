#pragma once
// What the feedback mail tells about the machine and the game's build.
#include <string>

namespace wl {

struct DeviceDescription {
    std::string operatingSystem;  // e.g. "Debian GNU/Linux 12 (bookworm); Linux 6.1.0 x86_64"
    std::string model;            // e.g. the board's product name, or the machine type
    std::string appVersion;       // e.g. "0.1"
};

}  // namespace wl
