/*
 * Reads ZIP archives held in memory. Open finds the end record, checks it and copies the central
 * directory into entries_; Read then takes one entry through locating, decrypting, inflating and
 * checking. Sizes, method and CRC come from the central directory, and the local header serves
 * only to find where the data starts. Read reports a failure as an ArchiveRead with an error and a
 * message, and gives out bytes only after their length and CRC agree with the directory.
 */
#include "platform/web/ZipReader.h"

#include <stb/stb_image.h>

#include <array>
#include <cstring>
#include <limits>

namespace wl {

namespace {

// Signatures as U32 reads them: the bytes 50 4B 05 06 in the archive come out as 0x06054b50.
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
// These are the fixed parts of the records; names, extra fields and comments follow them with
// lengths of their own.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kEncryptionHeaderSize = 12;
constexpr std::size_t kInflatePadding = 8;

constexpr uint16_t kFlagEncrypted = 1 << 0;
constexpr uint16_t kFlagDataDescriptor = 1 << 3;
constexpr uint16_t kFlagStrongEncryption = 1 << 6;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

// Little-endian, so 34 12 gives 0x1234. The casts keep a byte of 0x80 or more from being
// sign-extended where char is signed. Nothing is checked here: the caller must know that both
// bytes exist.
uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

// Holds, for each byte value, the result of its eight shift steps, so that CrcByte needs one
// lookup a byte. Built on the first call.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// The bare CRC step, without the inversions before and after. The cipher's keys need it in this
// form; Crc32 adds the inversions itself.
uint32_t CrcByte(uint32_t crc, uint8_t byte) {
    return CrcTable()[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

// The traditional PKWARE stream cipher: three keys stirred by every plain byte.
class PkwareKeys {
  public:
    explicit PkwareKeys(std::string_view password) {
        for (char c : password) Update(static_cast<uint8_t>(c));
    }
    // The mask byte comes from the keys as the earlier plain bytes left them, and the new plain
    // byte then changes them. Bytes must therefore be decrypted in order from the first, with none
    // skipped.
    uint8_t Decrypt(uint8_t cipher) {
        // Unsigned 32-bit arithmetic: a 16-bit value would be promoted to int and the product overflow.
        const uint32_t t = (keys_[2] | 2) & 0xFFFFu;
        const uint8_t plain = cipher ^ static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
        Update(plain);
        return plain;
    }

  private:
    // The order matters: each key is stirred with the new value of the one before it. The products
    // are meant to wrap at 32 bits.
    void Update(uint8_t plain) {
        keys_[0] = CrcByte(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813u + 1;
        keys_[2] = CrcByte(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }
    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

ArchiveRead Failure(ArchiveError error, std::string message, std::string name = {}) {
    ArchiveRead r;
    r.error = error;
    r.message = std::move(message);
    r.name = std::move(name);
    return r;
}

}  // namespace

// The inversions at both ends let a checksum be continued: Crc32(b, Crc32(a)) equals the checksum
// of a followed by b. Empty input returns crc unchanged.
uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    crc = ~crc;
    for (char c : bytes) crc = CrcByte(crc, static_cast<uint8_t>(c));
    return ~crc;
}

// Returns a reader only if the whole directory can be walked; one damaged entry refuses the
// archive. The message pointer may be null.
std::optional<ZipReader> ZipReader::Open(std::string_view bytes, std::string* message) {
    auto fail = [&](std::string text) -> std::optional<ZipReader> {
        if (message) *message = "not a ZIP archive: " + std::move(text);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no bytes");
    if (bytes.size() < kEndRecordSize) return fail("too short for an archive");
    // The end record sits last, behind a comment of at most 65535 bytes.
    std::size_t end = std::string_view::npos;
    // In an archive of 100000 bytes the record can start no earlier than 100000 - 22 - 65535 =
    // 34443.
    const std::size_t lowest =
        bytes.size() > kEndRecordSize + 0xffff ? bytes.size() - kEndRecordSize - 0xffff : 0;
    // Searches backwards. The test comes before the decrement, so the first position tried is size
    // - 22 and the last is lowest itself, and the unsigned index is not used after passing zero.
    for (std::size_t at = bytes.size() - kEndRecordSize + 1; at-- > lowest;) {
        // The signature may also turn up inside the comment, so the record's comment length must
        // lead exactly to the end of the bytes.
        if (U32(bytes, at) == kEndOfDirectory && at + kEndRecordSize + U16(bytes, at + 20) == bytes.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string_view::npos) return fail("no end of central directory");
    const uint16_t disk = U16(bytes, end + 4), directoryDisk = U16(bytes, end + 6);
    const uint16_t onDisk = U16(bytes, end + 8), count = U16(bytes, end + 10);
    const uint32_t directorySize = U32(bytes, end + 12), directoryOffset = U32(bytes, end + 16);
    if (disk != 0 || directoryDisk != 0 || onDisk != count)
        return fail("archives split over disks are not read");
    // These largest values are the marks by which Zip64 says that the real numbers stand
    // elsewhere.
    if (count == 0xffff || directoryOffset == 0xffffffffu) return fail("Zip64 archives are not read");
    // Added in 64 bits, because two 32-bit values could wrap to a small sum and pass.
    if (static_cast<uint64_t>(directoryOffset) + directorySize > end)
        return fail("central directory out of range");

    ZipReader reader(bytes);
    std::size_t at = directoryOffset;
    for (uint16_t i = 0; i < count; ++i) {
        // The fixed part must lie before the end record, since the reads below do not check their
        // range.
        if (at + kDirectoryEntrySize > end || U32(bytes, at) != kDirectoryEntry)
            return fail("damaged central directory at entry " + std::to_string(i));
        Entry e;
        e.flags = U16(bytes, at + 8);
        e.method = U16(bytes, at + 10);
        // Only its high byte is used, for the password check in Read.
        e.modTime = U16(bytes, at + 12);
        e.crc = U32(bytes, at + 16);
        e.compressedSize = U32(bytes, at + 20);
        e.size = U32(bytes, at + 24);
        const std::size_t nameLength = U16(bytes, at + 28);
        const std::size_t extra = U16(bytes, at + 30), comment = U16(bytes, at + 32);
        e.localOffset = U32(bytes, at + 42);
        const std::size_t next = at + kDirectoryEntrySize + nameLength + extra + comment;
        // Checked before the name is taken, as the three lengths come from the archive.
        if (next > end) return fail("damaged central directory at entry " + std::to_string(i));
        e.name.assign(bytes.substr(at + kDirectoryEntrySize, nameLength));
        reader.entries_.push_back(std::move(e));
        at = next;
    }
    return reader;
}

// Keeps the directory's order, so a position in this list is the index Read takes. The sizes are
// the archive's claims, which are tested only on reading.
std::vector<ArchiveEntryInfo> ZipReader::Entries() const {
    std::vector<ArchiveEntryInfo> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(
            ArchiveEntryInfo{e.name, static_cast<std::size_t>(e.size), (e.flags & kFlagEncrypted) != 0});
    return out;
}

// The entry's kind and claimed size are judged before any of its data is touched, so an entry over
// the limit costs no memory.
ArchiveRead ZipReader::Read(std::size_t index, std::string_view password, std::size_t maxBytes) const {
    if (index >= entries_.size())
        return Failure(ArchiveError::NoEntry, "the archive has no entry " + std::to_string(index));
    const Entry& e = entries_[index];
    const std::string& name = e.name;
    const bool encrypted = (e.flags & kFlagEncrypted) != 0;
    if (encrypted && (e.flags & kFlagStrongEncryption))
        return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" uses an unsupported encryption",
                       name);
    if (e.method != kMethodStored && e.method != kMethodDeflated)
        return Failure(ArchiveError::ReadFailed,
                       "entry \"" + name + "\" uses compression method " + std::to_string(e.method) +
                           ", which is not read",
                       name);
    if (e.size > maxBytes)
        return Failure(ArchiveError::TooLarge,
                       "entry \"" + name + "\" claims " + std::to_string(e.size) +
                           " bytes, more than the limit of " + std::to_string(maxBytes),
                       name);
    const std::size_t local = static_cast<std::size_t>(e.localOffset);
    if (local + kLocalHeaderSize > bytes_.size() || U32(bytes_, local) != kLocalHeader)
        return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" has a damaged local header", name);
    // Name and extra lengths are read from the local header, because its extra field may differ in
    // length from the directory's copy.
    const std::size_t dataStart =
        local + kLocalHeaderSize + U16(bytes_, local + 26) + U16(bytes_, local + 28);
    // The first test makes the subtraction valid; comparing with what remains avoids a sum that
    // could wrap.
    if (dataStart > bytes_.size() || e.compressedSize > bytes_.size() - dataStart)
        return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" runs past the end of the archive",
                       name);
    std::string_view data = bytes_.substr(dataStart, static_cast<std::size_t>(e.compressedSize));

    // Declared outside the block because data will point into it until the end of the read.
    std::string plain;
    if (encrypted) {
        if (password.empty())
            return Failure(ArchiveError::WrongPassword, "no password for entry \"" + name + "\"", name);
        if (data.size() < kEncryptionHeaderSize)
            return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" is too short to be encrypted",
                           name);
        PkwareKeys keys(password);
        uint8_t last = 0;
        // All twelve bytes must be decrypted although only the last is looked at: they bring the
        // keys to the state the data needs.
        for (std::size_t i = 0; i < kEncryptionHeaderSize; ++i)
            last = keys.Decrypt(static_cast<uint8_t>(data[i]));
        // The header's last byte repeats the CRC's high byte, or the time's when the sizes
        // follow the data: a wrong password shows here (but for one password in 256).
        const uint8_t check = (e.flags & kFlagDataDescriptor) ? static_cast<uint8_t>(e.modTime >> 8)
                                                              : static_cast<uint8_t>(e.crc >> 24);
        if (last != check)
            return Failure(ArchiveError::WrongPassword, "wrong password for entry \"" + name + "\"", name);
        // The compressed size includes the encryption header: 112 bytes in the archive leave 100
        // of data.
        plain.resize(data.size() - kEncryptionHeaderSize);
        for (std::size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<char>(keys.Decrypt(static_cast<uint8_t>(data[kEncryptionHeaderSize + i])));
        data = plain;
    }

    ArchiveRead result;
    result.name = name;
    if (e.method == kMethodStored) {
        result.bytes.assign(data);
    } else {
        // stb's inflate wants the exact room; a stream that inflates to more fails, as it must.
        result.bytes.resize(static_cast<std::size_t>(e.size));
        // stb takes its lengths as int.
        if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            result.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return Failure(ArchiveError::TooLarge, "entry \"" + name + "\" is too large to inflate", name);
        // stb's inflate (2.27) gives up when its look-ahead reaches the end of the input before
        // the last codes are decoded: a few bytes of padding behind the stream, never read as data,
        // let it finish.
        std::string padded;
        padded.reserve(data.size() + kInflatePadding);
        padded.append(data);
        padded.append(kInflatePadding, '\0');
        // An entry of size zero has nothing to inflate, so stb is not called for it.
        int n = e.size == 0 ? 0
                            : stbi_zlib_decode_noheader_buffer(
                                  result.bytes.data(), static_cast<int>(result.bytes.size()), padded.data(),
                                  static_cast<int>(padded.size()));
        if (n < 0) {
            std::string why = encrypted ? " (damaged data or a wrong password)" : "";
            return Failure(ArchiveError::ReadFailed, "cannot inflate entry \"" + name + "\"" + why, name);
        }
        // Cut to what really came out, so that a stream ending early fails the size test below.
        result.bytes.resize(static_cast<std::size_t>(n));
    }
    // For a stored entry this is the first comparison of its data's length with the claimed size.
    if (result.bytes.size() != e.size)
        return Failure(ArchiveError::ReadFailed,
                       "entry \"" + name + "\" is " + std::to_string(result.bytes.size()) +
                           " bytes, its header says " + std::to_string(e.size),
                       name);
    // This also catches the wrong password that passed the one-byte check, which for a stored
    // entry shows nowhere earlier.
    if (Crc32(result.bytes) != e.crc) {
        std::string why = encrypted ? " (damaged data or a wrong password)" : "";
        return Failure(ArchiveError::ReadFailed, "entry \"" + name + "\" fails its CRC check" + why, name);
    }
    return result;
}

// Names are compared byte for byte, case included. If two entries share a name the first one wins,
// and the other can be read only by index.
ArchiveRead ZipReader::Read(std::string_view name, std::string_view password, std::size_t maxBytes) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return Read(i, password, maxBytes);
    return Failure(ArchiveError::NoEntry, "the archive has no entry \"" + std::string(name) + "\"",
                   std::string(name));
}

}  // namespace wl
