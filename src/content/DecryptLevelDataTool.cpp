/*
 * Reads entries out of password-protected archives held in memory. The path form loads a resource
 * and hands its bytes to the byte form, turning whatever that throws into a warning and false.
 * DecryptFile stands apart: its caller supplies the password and the exact entry name, and
 * failures reach that caller as exceptions.
 */
#include "content/DecryptLevelDataTool.h"

#include "content/ArchivePassword.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

namespace {
constexpr const char* kLogPrefix = "[ZipUtility.UnzipFile]: ";
}

ArchiveReadFailure::ArchiveReadFailure(std::string cause)
    : std::runtime_error(DecryptLevelDataTool::kFailureMessage), cause_(std::move(cause)) {}

bool DecryptLevelDataTool::UnzipFile(wl::Files& files, std::string_view path, std::string& text) {
    if (path.empty()) return false;
    try {
        auto resolved = ResolveResource(files, path);
        std::optional<std::string> bytes = resolved ? files.ReadAsset(*resolved) : std::nullopt;
        if (!bytes) throw std::runtime_error("resource not found: " + std::string(path));
        if (bytes->empty()) throw std::runtime_error("resource is empty: " + std::string(path));
        // Called inside the try so that opening and password failures end in the handler below; a
        // plain false has already been logged.
        return UnzipFile(*bytes, text);
    } catch (const std::exception& e) {
        // Content the game cannot read is worth a warning: the player gets no levels or words.
        LogWarning(std::string(kLogPrefix) + e.what());
        return false;
    }
}

bool DecryptLevelDataTool::UnzipFile(std::string_view bytes, std::string& text, std::size_t maxBytes) {
    if (bytes.empty()) return false;
    std::string message;
    auto archive = Archive::Open(bytes, &message);
    if (!archive) throw std::runtime_error(message.empty() ? "not a ZIP archive" : message);
    auto entries = archive->Entries();
    // This check must precede front(), which needs an entry. Since the result is true with `text`
    // unchanged, a caller that needs content has to test the text as well.
    if (entries.empty()) {
        LogWarning(std::string(kLogPrefix) + "the archive has no entry");
        return true;
    }
    if (entries.front().name.empty()) {
        LogWarning(std::string(kLogPrefix) + "the first entry has no name");
        return false;
    }
    ArchiveRead read = archive->Read(std::size_t{0}, ArchivePassword(), maxBytes);
    switch (read.error) {
        case ArchiveError::None:
            break;
        case ArchiveError::NotAnArchive:
        case ArchiveError::NoEntry:
        case ArchiveError::WrongPassword:
            // Opening or locating failed: the caller reports it.
            throw std::runtime_error(read.message);
        // The archive opened and the entry was found, so these end here with a log line instead of
        // an exception.
        case ArchiveError::TooLarge:
        case ArchiveError::ReadFailed:
            LogWarning(std::string(kLogPrefix) + read.message);
            return false;
    }
    // An entry of zero bytes also counts as success and leaves the caller's earlier text in place.
    if (!read.bytes.empty()) text = std::move(read.bytes);
    return true;
}

std::optional<std::string> DecryptLevelDataTool::DecryptFile(std::string_view bytes,
                                                             std::string_view entryName,
                                                             std::string_view password,
                                                             std::size_t maxBytes) {
    std::string message;
    auto archive = Archive::Open(bytes, &message);
    if (!archive) throw ArchiveReadFailure(message.empty() ? "not a ZIP archive" : message);
    auto entries = archive->Entries();
    // With duplicate names the first match is read, by index rather than by a second lookup.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != entryName) continue;
        ArchiveRead read = archive->Read(i, password, maxBytes);
        if (!read.ok()) throw ArchiveReadFailure(read.message);
        // A member of a local is not moved implicitly; without std::move the whole entry would be
        // copied.
        return std::move(read.bytes);
    }
    return std::nullopt;
}

}  // namespace wl
