// The browser's Archive: the game's own ZIP reader in place of libzip.
#include "platform/Archive.h"
#include "platform/web/ZipReader.h"

namespace wl {

// Archive holds this by raw pointer and owns it; the pointer is null after a move out, which each
// member below allows for.
struct Archive::Impl {
    ZipReader reader;
};

std::optional<Archive> Archive::Open(std::string_view zipBytes, std::string* message) {
    auto reader = ZipReader::Open(zipBytes, message);
    if (!reader) return std::nullopt;
    // The reader is moved into the heap object, whose ownership passes to the new Archive.
    return Archive(new Impl{std::move(*reader)});
}

Archive::Archive(Impl* impl) : impl_(impl) {}

Archive::Archive(Archive&& other) noexcept : impl_(other.impl_) {
    // Without this both archives would delete the same Impl.
    other.impl_ = nullptr;
}

Archive& Archive::operator=(Archive&& other) noexcept {
    // The old reader goes to `other` and is freed when that object is destroyed.
    if (this != &other) std::swap(impl_, other.impl_);
    return *this;
}

Archive::~Archive() {
    delete impl_;
}

std::vector<ArchiveEntryInfo> Archive::Entries() const {
    return impl_ ? impl_->reader.Entries() : std::vector<ArchiveEntryInfo>{};
}

ArchiveRead Archive::Read(std::size_t index, std::string_view password, std::size_t maxBytes) const {
    // A moved-from archive answers with an error result instead of following a null pointer.
    if (!impl_) return ArchiveRead{ArchiveError::NotAnArchive, "no archive", {}, {}};
    return impl_->reader.Read(index, password, maxBytes);
}

ArchiveRead Archive::Read(std::string_view name, std::string_view password, std::size_t maxBytes) const {
    if (!impl_) return ArchiveRead{ArchiveError::NotAnArchive, "no archive", {}, {}};
    return impl_->reader.Read(name, password, maxBytes);
}

}  // namespace wl
