#pragma once
// Describes this machine for the feedback mail: the system's name from os-release and the
// kernel's, and the board's product name (or the machine type).
#include <string>

#include "platform/DeviceDescription.h"

namespace wl {

// `root` replaces "/" for the files read (tests).
DeviceDescription DescribeThisMachine(const std::string& appVersion, const std::string& root = "");

}  // namespace wl
