#pragma once
// What the game accepts as the address of a web server: "http://" or "https://", a host, an optional
// port, then a path; nothing else (no other scheme, no user name, no blanks). A number or a bare
// word given as an address would otherwise be taken by the transfer library as some other host.
#include <string>
#include <string_view>

namespace wl {

// True for an http(s) address with a host; otherwise false with `why` saying what is wrong.
bool IsWebAddress(std::string_view url, std::string* why = nullptr);

// The host of a web address, lower-cased, without the port (empty when `url` is no web address).
std::string WebAddressHost(std::string_view url);

}  // namespace wl
