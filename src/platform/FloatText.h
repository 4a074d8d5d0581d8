#pragma once
// The shortest text of a float that reads back as the same float, as std::to_chars writes it;
// written with printf, since not every standard library has the floating-point to_chars yet.
#include <string>

namespace wl {

// Fixed notation ("1000000", "12.5") or the shorter of fixed and scientific ("1e+06").
std::string ShortestFloatText(float value, bool fixed);

}  // namespace wl
