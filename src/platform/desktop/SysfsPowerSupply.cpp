#include "platform/desktop/SysfsPowerSupply.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace wl {

namespace {

// The first line of a small file, without its line end; empty when it cannot be read.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

std::optional<int> SysfsPowerSupply::DischargingBatteryPercent() {
    std::error_code ec;
    std::filesystem::directory_iterator it(root_, ec);
    if (ec) return std::nullopt;
    bool onMains = false, discharging = false;
    int total = 0, batteries = 0;
    for (const auto& entry : it) {
        const std::filesystem::path dir = entry.path();
        const std::string type = FirstLine(dir / "type");
        if (type == "Mains" || type == "USB") {
            onMains = onMains || FirstLine(dir / "online") == "1";
            continue;
        }
        if (type != "Battery") continue;
        // A device's own battery (a mouse's) says so with "scope" "Device": not the machine's.
        if (FirstLine(dir / "scope") == "Device") continue;
        const std::string capacity = FirstLine(dir / "capacity");
        int percent = -1;
        auto [end, err] = std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
        if (err != std::errc() || end != capacity.data() + capacity.size() || percent < 0 || percent > 100)
            continue;
        total += percent;
        ++batteries;
        discharging = discharging || FirstLine(dir / "status") == "Discharging";
    }
    if (onMains || !discharging || batteries == 0) return std::nullopt;
    return total / batteries;
}

}  // namespace wl
