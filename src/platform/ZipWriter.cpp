/*
 * Builds the whole archive in memory as two growing strings, one of local headers with their
 * encrypted contents and one of central directory records. Each entry is checksummed, given a
 * twelve-byte header, encrypted and appended to both. The two are then joined and closed with the
 * end record, so a reader can start from the end and find each entry by its offset.
 */
#include "platform/ZipWriter.h"

#include <array>
#include <cstdint>

namespace wl {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t Crc32(std::string_view data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Cipher state that advances with each plaintext byte, so a reader has to decrypt from the start
// of an entry.
struct Keys {
    uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;
    void Update(unsigned char b) {
        k0 = CrcTable()[(k0 ^ b) & 0xFF] ^ (k0 >> 8);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = CrcTable()[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8);
    }
    unsigned char Stream() const {
        const uint16_t t = static_cast<uint16_t>(k2 | 2);
        return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
    }
};

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 January 2020 in DOS format: a fixed stamp keeps the output reproducible.
constexpr uint32_t kDosTime = 0;
// The year counts from 1980 in the top seven bits, then month and day: 40, 1, 1 gives 0x5021.
constexpr uint32_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

}  // namespace

std::string WriteEncryptedZip(const std::vector<std::pair<std::string, std::string>>& entries,
                              std::string_view password) {
    std::string local, central;
    for (const auto& [name, data] : entries) {
        const uint32_t crc = Crc32(data);
        Keys keys;
        // Fresh keys take in the password for each entry, so an entry can be decrypted without the
        // ones before it.
        for (unsigned char b : password) keys.Update(b);
        // Eleven bytes from the content, then the CRC's high byte, which the reader checks.
        std::string plain;
        uint64_t h = 1469598103934665603ull;
        // The zero byte keeps name and content apart: "ab" with "c" hashes differently from "a"
        // with "bc".
        for (unsigned char b : name + '\0' + data) h = (h ^ b) * 1099511628211ull;
        // The hash has eight bytes, so bytes 8 to 10 take its first three again; mixing in the
        // index makes them differ.
        for (int i = 0; i < 11; ++i) plain += static_cast<char>((h >> ((i % 8) * 8)) ^ i);
        plain += static_cast<char>(crc >> 24);
        plain += data;
        std::string payload(plain.size(), '\0');
        for (size_t i = 0; i < plain.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(plain[i]);
            // The stream byte must be taken before Update sees the plain byte, because the reader
            // knows that byte only after decrypting it.
            payload[i] = static_cast<char>(b ^ keys.Stream());
            keys.Update(b);
        }
        // Taken before the local header is appended, so it points at that header's first byte.
        const uint32_t offset = static_cast<uint32_t>(local.size());
        const uint32_t flags = 0x0001 | 0x0800;  // encrypted, UTF-8 name
        Put32(local, 0x04034B50);
        Put16(local, 20);
        Put16(local, flags);
        Put16(local, 0);  // stored
        Put16(local, kDosTime);
        Put16(local, kDosDate);
        Put32(local, crc);
        // The stored size includes the twelve-byte encryption header: five bytes of content give
        // 17 here and 5 in the next field.
        Put32(local, static_cast<uint32_t>(payload.size()));
        Put32(local, static_cast<uint32_t>(data.size()));
        Put16(local, static_cast<uint32_t>(name.size()));
        Put16(local, 0);
        local += name;
        local += payload;

        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, static_cast<uint32_t>(payload.size()));
        Put32(central, static_cast<uint32_t>(data.size()));
        Put16(central, static_cast<uint32_t>(name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        // The upper half of the external attributes holds the Unix mode, here a regular file with
        // permissions 644.
        Put32(central, 0100644u << 16);
        Put32(central, offset);
        central += name;
    }
    std::string out = local + central;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    // The central directory starts right after the local part, so that part's length is its
    // offset.
    Put32(out, static_cast<uint32_t>(local.size()));
    Put16(out, 0);
    return out;
}

}  // namespace wl
