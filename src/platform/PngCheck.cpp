/*
 * Reads a PNG held in memory from its signature through to IEND, without decompressing any pixels.
 * One offset moves from chunk to chunk, and each chunk's length is checked against the bytes left
 * before its checksum is computed, so the later reads stay inside the buffer. The first chunk must
 * also be a header with acceptable dimensions. The first failed check ends the walk.
 */
#include "platform/PngCheck.h"

#include <array>
#include <cstdint>

namespace wl {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Reads a big-endian number; the caller must make sure four bytes exist at `at`. The unsigned char
// casts keep bytes from 0x80 up from sign-extending into the higher bits.
std::uint32_t PngBe32(std::string_view b, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(b[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(b[at + 3]));
}

const std::array<std::uint32_t, 256>& PngCrcTable() {
    // Built once, on the first call; each entry is the result of eight bitwise CRC steps on one
    // byte value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The CRC-32 the PNG format puts after each chunk, over its type and data.
std::uint32_t PngChunkCrc(std::string_view data) {
    const auto& table = PngCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool PngTypeLetters(std::string_view type) {
    for (char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

bool CheckPngChunks(std::string_view bytes, std::string* why) {
    auto refuse = [&](std::string what) {
        if (why) *why = std::move(what);
        return false;
    };
    if (bytes.size() < kPngSignature.size() || bytes.substr(0, kPngSignature.size()) != kPngSignature)
        return refuse("not a PNG file");
    std::size_t at = kPngSignature.size();
    bool first = true;
    while (true) {
        // `at` never passes the end, so this subtraction cannot wrap.
        if (bytes.size() - at < 12)
            return refuse("the file ends at byte " + std::to_string(bytes.size()) + " before its IEND chunk");
        const std::uint32_t length = PngBe32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string name = PngTypeLetters(type) ? std::string(type) : std::string("?");
        if (!PngTypeLetters(type))
            return refuse("a chunk at byte " + std::to_string(at) + " has no valid type");
        // 12 bytes of length, type and checksum around the data.
        if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12)
            return refuse("chunk " + name + " at byte " + std::to_string(at) + " claims " +
                          std::to_string(length) + " bytes, the file has " +
                          std::to_string(bytes.size() - at - 12) + " left");
        // For the 13-byte header at offset 8, the checksum covers bytes 12 to 28 and is stored at
        // 29.
        if (PngChunkCrc(bytes.substr(at + 4, 4 + length)) != PngBe32(bytes, at + 8 + length))
            return refuse("chunk " + name + " at byte " + std::to_string(at) + " fails its checksum");
        if (first) {
            if (type != "IHDR" || length != 13) return refuse("the file does not start with its header");
            // The sides alone are not enough: 16384 x 16384 passes the side limit but exceeds the
            // pixel limit, while 8192 x 8192 just fits.
            const std::uint32_t w = PngBe32(bytes, at + 8), h = PngBe32(bytes, at + 12);
            if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide ||
                static_cast<unsigned long long>(w) * h > kMaxPngPixels)
                return refuse("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                              " pixels is refused");
            first = false;
        }
        // Even an empty chunk advances 12 bytes, so the loop ends. Bytes after IEND are not
        // examined.
        at += 12 + length;
        if (type == "IEND") return true;
    }
}

}  // namespace wl
