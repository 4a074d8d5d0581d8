#pragma once
// The password of the packed ZIP resources: a build setting (WORDLAMP_ARCHIVE_PASSWORD).
#include <string>

namespace wl {

const std::string& ArchivePassword();

}  // namespace wl
