#pragma once
// How the machine is powered: whether it runs on a battery now, and how full that is.
#include <optional>

namespace wl {

class PowerSupply {
  public:
    virtual ~PowerSupply() = default;
    // The charge in percent (0 to 100) while the machine runs on its battery; nothing on mains
    // power, without a battery, or when it cannot be told.
    virtual std::optional<int> DischargingBatteryPercent() = 0;
};

}  // namespace wl
