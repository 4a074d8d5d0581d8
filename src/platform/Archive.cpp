/*
 * Opens a ZIP archive from memory through libzip, lists its entries and reads one entry at a time
 * into a string. Open makes the libzip handle and the Archive object owns it until it is
 * destroyed. Both Read overloads end in the one that takes an index, which checks the header,
 * opens the entry, reads it in pieces and compares the size. Failures come back as an ArchiveRead
 * with an error kind and a message, built by Failure.
 */
#include "platform/Archive.h"

#include <zip.h>

#include <algorithm>

namespace wl {

struct Archive::Impl {
    zip_t* zip = nullptr;
};

namespace {

ArchiveRead Failure(ArchiveError error, std::string message, std::string name = {}) {
    ArchiveRead r;
    r.error = error;
    r.message = std::move(message);
    r.name = std::move(name);
    return r;
}

std::string ZipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied into a string before zip_error_fini
    // releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// What an error from opening or reading an entry means to the caller.
ArchiveError Classify(int code, bool encrypted, bool passwordGiven) {
    // Codes without a case of their own, such as a CRC mismatch, count as ReadFailed.
    switch (code) {
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_NOPASSWD:
            return ArchiveError::WrongPassword;
        case ZIP_ER_ENCRNOTSUPP:
            // An encrypted entry opened without a password reports this on some builds.
            return encrypted && !passwordGiven ? ArchiveError::WrongPassword : ArchiveError::ReadFailed;
        default:
            return ArchiveError::ReadFailed;
    }
}

}  // namespace

std::optional<Archive> Archive::Open(std::string_view zipBytes, std::string* message) {
    auto fail = [&](std::string text) -> std::optional<Archive> {
        if (message) *message = std::move(text);
        return std::nullopt;
    };
    if (zipBytes.empty()) return fail("not a ZIP archive: no bytes");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's. libzip does not copy it
    // either, so later reads still go to these bytes.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail("not a ZIP archive: " + text);
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip) {
        // libzip takes over the source only when the open succeeds. After a failure it is still
        // ours to free; after a success zip_discard releases it along with the archive.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail("not a ZIP archive: " + text);
    }
    zip_error_fini(&error);
    return Archive(new Impl{zip});
}

Archive::Archive(Impl* impl) : impl_(impl) {}

Archive::Archive(Archive&& other) noexcept : impl_(other.impl_) {
    // Leaves the other object empty so that its destructor does not discard the same handle. On an
    // empty archive Entries returns nothing and Read reports NotAnArchive.
    other.impl_ = nullptr;
}

Archive& Archive::operator=(Archive&& other) noexcept {
    if (this != &other) {
        // The archive held here before moves into `other` and is closed when that object is
        // destroyed.
        std::swap(impl_, other.impl_);
    }
    return *this;
}

Archive::~Archive() {
    if (!impl_) return;
    // Read-only: nothing to write back, so discard rather than close.
    zip_discard(impl_->zip);
    delete impl_;
}

std::vector<ArchiveEntryInfo> Archive::Entries() const {
    std::vector<ArchiveEntryInfo> entries;
    if (!impl_) return entries;
    zip_int64_t count = zip_get_num_entries(impl_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(impl_->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        ArchiveEntryInfo info;
        // The valid bits say which fields libzip filled in. A field without its bit keeps the
        // default: an empty name, size 0 or not encrypted.
        if (st.valid & ZIP_STAT_NAME) info.name = st.name;
        if (st.valid & ZIP_STAT_SIZE) info.uncompressedSize = static_cast<std::size_t>(st.size);
        info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entries.push_back(std::move(info));
    }
    return entries;
}

// The checks run from cheap to costly: index, encryption method, claimed size, then opening and
// reading. Each failure after the header was read carries the entry's name.
ArchiveRead Archive::Read(std::size_t index, std::string_view password, std::size_t maxBytes) const {
    if (!impl_) return Failure(ArchiveError::NotAnArchive, "no archive");
    zip_int64_t count = zip_get_num_entries(impl_->zip, 0);
    // The count is tested for zero or less before the cast, because a negative one would turn into
    // a huge unsigned number.
    if (count <= 0 || index >= static_cast<std::size_t>(count))
        return Failure(ArchiveError::NoEntry, "the archive has no entry " + std::to_string(index));

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl_->zip, index, 0, &st) != 0)
        return Failure(ArchiveError::ReadFailed, zip_strerror(impl_->zip));
    std::string name = (st.valid & ZIP_STAT_NAME) ? st.name : "";
    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    // Entries with any other encryption, such as AES, are refused here even when a password is
    // given.
    if (encrypted && st.encryption_method != ZIP_EM_TRAD_PKWARE)
        return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" uses an unsupported encryption",
                       name);
    if ((st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
        return Failure(ArchiveError::TooLarge,
                       "entry \"" + name + "\" claims " + std::to_string(st.size) +
                           " bytes, more than the limit of " + std::to_string(maxBytes),
                       name);

    // A string_view need not end in a zero byte, but libzip expects a C string.
    const std::string pw(password);
    const bool passwordGiven = !pw.empty();
    // An empty password is passed as null, which libzip takes as none given.
    zip_file_t* file = zip_fopen_index_encrypted(impl_->zip, index, 0, passwordGiven ? pw.c_str() : nullptr);
    if (!file) {
        // There is no file handle to ask yet, so the error is taken from the archive. Read errors
        // further down come from the file handle instead.
        int code = zip_error_code_zip(zip_get_error(impl_->zip));
        ArchiveError kind = Classify(code, encrypted, passwordGiven);
        std::string what = kind == ArchiveError::WrongPassword
                               ? (passwordGiven ? "wrong password for" : "no password for")
                               : "cannot open";
        return Failure(kind, what + " entry \"" + name + "\": " + ZipMessage(code), name);
    }

    // The header's size is a claim, not a promise: read in pieces and stop past the limit.
    ArchiveRead result;
    result.name = name;
    // The claimed size has already passed the maxBytes check, so the reserve stays within the
    // limit.
    if (st.valid & ZIP_STAT_SIZE) result.bytes.reserve(static_cast<std::size_t>(st.size));
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The code must be fetched before zip_fclose, which frees the handle that holds it.
            int code = zip_error_code_zip(zip_file_get_error(file));
            zip_fclose(file);
            // Traditional encryption checks a password against very little data when an entry is
            // opened, so a wrong one can slip through and only show up here as broken data.
            std::string what = encrypted && passwordGiven ? " (damaged data or a wrong password)" : "";
            return Failure(ArchiveError::ReadFailed,
                           "cannot read entry \"" + name + "\": " + ZipMessage(code) + what, name);
        }
        if (n == 0) break;
        // Tested before appending, so the result never grows past maxBytes. With a limit of
        // 100000, a piece of 65536 bytes fits, and a second of 40000 would make 105536 and is
        // refused.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            zip_fclose(file);
            return Failure(
                ArchiveError::TooLarge,
                "entry \"" + name + "\" holds more than the limit of " + std::to_string(maxBytes) + " bytes",
                name);
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    // Catches an entry that ended cleanly but at another length than its header gives. Without a
    // recorded size there is nothing to compare.
    if ((st.valid & ZIP_STAT_SIZE) && result.bytes.size() != st.size)
        return Failure(ArchiveError::ReadFailed,
                       "entry \"" + name + "\" is " + std::to_string(result.bytes.size()) +
                           " bytes, its header says " + std::to_string(st.size),
                       name);
    return result;
}

ArchiveRead Archive::Read(std::string_view name, std::string_view password, std::size_t maxBytes) const {
    if (!impl_) return Failure(ArchiveError::NotAnArchive, "no archive");
    zip_int64_t count = zip_get_num_entries(impl_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name libzip cannot give is passed over. With duplicate names the lowest
        // index wins.
        const char* entryName = zip_get_name(impl_->zip, static_cast<zip_uint64_t>(i), 0);
        if (entryName && name == entryName) return Read(static_cast<std::size_t>(i), password, maxBytes);
    }
    return Failure(ArchiveError::NoEntry, "the archive has no entry \"" + std::string(name) + "\"",
                   std::string(name));
}

}  // namespace wl
