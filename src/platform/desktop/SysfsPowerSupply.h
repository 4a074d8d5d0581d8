#pragma once
// The battery as Linux's power-supply class tells it: each folder under /sys/class/power_supply
// is a supply with a "type" file. The machine runs on its battery when no "Mains" (or "USB")
// supply is "online" and a "Battery" reports the "status" "Discharging"; its "capacity" is the
// charge in percent (several batteries: their mean). Unreadable or odd files count as not known.
#include <string>

#include "platform/PowerSupply.h"

namespace wl {

class SysfsPowerSupply : public PowerSupply {
  public:
    explicit SysfsPowerSupply(std::string root = "/sys/class/power_supply") : root_(std::move(root)) {}
    std::optional<int> DischargingBatteryPercent() override;

  private:
    std::string root_;
};

}  // namespace wl
