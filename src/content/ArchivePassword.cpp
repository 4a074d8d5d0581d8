/*
 * Hands out one string, made from the build macro on first call and kept.
 */
#include "content/ArchivePassword.h"

#ifndef WORDLAMP_ARCHIVE_PASSWORD
#error "WORDLAMP_ARCHIVE_PASSWORD must be set by the build"
#endif

namespace wl {

const std::string& ArchivePassword() {
    static const std::string password = WORDLAMP_ARCHIVE_PASSWORD;
    return password;
}

}  // namespace wl
