/*
 * Builds small folder trees shaped like the kernel's power supply listing and checks which battery
 * percentage is read from them. A number comes back only when the machine itself is running on a
 * battery; everything else, from mains power to unreadable values, gives no value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/desktop/SysfsPowerSupply.h"

namespace wl {
namespace {

// Supplies as folders of one-line files, as the kernel shows them.
using Supply = std::map<std::string, std::string>;

// Writes one folder per supply and one file per entry, each ending in a newline as the kernel's
// do. The percentage is worked out before the temporary folder goes out of scope and is removed.
std::optional<int> Read(const std::vector<std::pair<std::string, Supply>>& supplies) {
    test::TempDir dir;
    for (const auto& [name, files] : supplies) {
        std::filesystem::create_directories(dir / name);
        for (const auto& [file, text] : files) std::ofstream(dir / (name + "/" + file)) << text << "\n";
    }
    return SysfsPowerSupply(dir.Path()).DischargingBatteryPercent();
}

TEST(PowerSupplyTest, ABatteryCountsOnlyWhileTheMachineRunsOnIt) {
    const Supply mainsOff{{"type", "Mains"}, {"online", "0"}};
    const Supply mainsOn{{"type", "Mains"}, {"online", "1"}};
    auto battery = [](const std::string& status, const std::string& capacity) {
        return Supply{{"type", "Battery"}, {"status", status}, {"capacity", capacity}};
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Supply>> supplies;
        std::optional<int> percent;
    };
    // With two batteries, (10 + 50) / 2 gives 30, so one of unknown status still counts beside one
    // that is discharging. A capacity of 140 is rejected, not cut down to 100. Mains power that is
    // online outweighs a battery's own status.
    const Case cases[] = {
        {"on its battery", {{"AC", mainsOff}, {"BAT0", battery("Discharging", "23")}}, 23},
        {"charging", {{"AC", mainsOn}, {"BAT0", battery("Charging", "23")}}, std::nullopt},
        {"mains online, battery still says discharging",
         {{"AC", mainsOn}, {"BAT0", battery("Discharging", "23")}},
         std::nullopt},
        {"full on mains", {{"AC", mainsOn}, {"BAT0", battery("Full", "100")}}, std::nullopt},
        {"a desktop without a battery", {{"AC", mainsOn}}, std::nullopt},
        {"two batteries: their mean",
         {{"BAT0", battery("Discharging", "10")}, {"BAT1", battery("Unknown", "50")}},
         30},
        {"a mouse's battery is not the machine's",
         {{"AC", mainsOff},
          {"hidpp_battery_0",
           Supply{{"type", "Battery"}, {"scope", "Device"}, {"status", "Discharging"}, {"capacity", "5"}}}},
         std::nullopt},
        {"a capacity that is no number", {{"BAT0", battery("Discharging", "lots")}}, std::nullopt},
        {"a capacity past 100", {{"BAT0", battery("Discharging", "140")}}, std::nullopt},
        {"no type file", {{"BAT0", Supply{{"status", "Discharging"}, {"capacity", "12"}}}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.supplies), c.percent) << c.what;
    // A machine without the folder at all is treated like one without a battery.
    EXPECT_EQ(SysfsPowerSupply("/nonexistent/power_supply").DischargingBatteryPercent(), std::nullopt);
}

}  // namespace
}  // namespace wl
