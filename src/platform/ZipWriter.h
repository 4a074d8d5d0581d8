#pragma once
// Writes a ZIP archive whose entries are stored (not compressed) and encrypted with the
// traditional PKWARE scheme, the form the game's archive reader opens: sizes in the local
// headers, no trailing size records. The encryption header is derived from the content, so the
// same entries always give the same bytes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wl {

std::string WriteEncryptedZip(const std::vector<std::pair<std::string, std::string>>& entries,
                              std::string_view password);

}  // namespace wl
