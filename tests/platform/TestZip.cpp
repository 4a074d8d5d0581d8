/*
 * Builds a ZIP archive in memory, byte by byte, for tests that read archives. For each entry the
 * data is checksummed, optionally deflated, then optionally encrypted, and written behind a local
 * header while a matching central directory record collects in a second string. That directory and
 * the end record follow the last entry. Compression must come before encryption, and the checksum
 * covers the plain data. The same input gives the same bytes each time.
 */
#include "TestZip.h"

namespace wl::test {

namespace {

void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// One byte of the reflected CRC-32, without the inversions at start and end, because the cipher
// keys below need the bare step. The subtraction makes a mask of all ones when the low bit is set
// and zero otherwise, so the polynomial is applied without a branch.
uint32_t CrcByte(uint32_t crc, uint8_t b) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    return crc;
}

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xffffffffu;
    for (char c : data) crc = CrcByte(crc, static_cast<uint8_t>(c));
    return crc ^ 0xffffffffu;
}

// A small deflate encoder (one block of fixed Huffman codes; runs of one byte become matches at
// distance 1), enough to give the reader real compressed data without another library.
class BitWriter {
  public:
    void Bits(uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    void Code(uint32_t code, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    // Pads a partly filled last byte with zero bits. Call it once, at the end, since it does not
    // reset the accumulator.
    std::string Finish() {
        if (used_) out_.push_back(static_cast<char>(acc_));
        return out_;
    }

  private:
    // Bits fill each byte from the lowest position up; a full byte is flushed at once, so used_
    // stays between 0 and 7.
    void Bit(uint32_t b) {
        acc_ |= b << used_;
        if (++used_ == 8) {
            out_.push_back(static_cast<char>(acc_));
            acc_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

// Maps a literal or length symbol to its fixed code. The letter A (65) becomes 0x30 + 65 = 0x71 in
// 8 bits, and the end marker 256 becomes 0 in 7 bits.
void FixedSymbol(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.Code(symbol - 256, 7);
    else
        w.Code(0xc0 + symbol - 280, 8);
}

// Takes lengths from 3 to 258; a smaller one would run the search off the front of the table.
// Length 20 stops at base 19, index 12, giving symbol 269 and the remainder 1 in 2 extra bits.
void Match(BitWriter& w, int length) {
    static const int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (kBase[i] > length) --i;
    FixedSymbol(w, 257 + i);
    w.Bits(static_cast<uint32_t>(length - kBase[i]), kExtra[i]);
    w.Code(0, 5);  // distance code 0: distance 1
}

std::string RawDeflate(const std::string& data) {
    BitWriter w;
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman codes
    std::size_t i = 0;
    while (i < data.size()) {
        FixedSymbol(w, static_cast<uint8_t>(data[i]));
        // Counts the repeats after the literal just written, since a match at distance 1 needs
        // that byte to copy from.
        std::size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i]) ++run;
        std::size_t left = run;
        while (left >= 3) {
            int length = static_cast<int>(left > 258 ? 258 : left);
            Match(w, length);
            left -= static_cast<std::size_t>(length);
        }
        // Repeats too short for a match are left for the next rounds. With 260 repeats, one match
        // covers 258, i moves on by 259, and the last 2 bytes go out as literals.
        i += 1 + (run - left);
    }
    // The end-of-block symbol is needed even for empty data, where it directly follows the 3
    // header bits.
    FixedSymbol(w, 256);
    return w.Finish();
}

// The key stream of traditional PKWARE encryption. Its state advances with every plain byte, so
// bytes must be encrypted exactly in file order, and each entry needs a new object.
class PkwareKeys {
  public:
    explicit PkwareKeys(const std::string& password) {
        for (char c : password) Update(static_cast<uint8_t>(c));
    }
    uint8_t Encrypt(uint8_t plain) {
        uint32_t t = (k2_ | 2) & 0xffff;
        uint8_t cipher = plain ^ static_cast<uint8_t>(((t * (t ^ 1)) >> 8) & 0xff);
        // The keys advance with the plain byte, not the cipher byte, and only after the mask for
        // this byte has been taken.
        Update(plain);
        return cipher;
    }

  private:
    static uint32_t Crc(uint32_t crc, uint8_t b) { return CrcByte(crc, b); }
    void Update(uint8_t c) {
        k0_ = Crc(k0_, c);
        k1_ = (k1_ + (k0_ & 0xff)) * 134775813u + 1;
        k2_ = Crc(k2_, static_cast<uint8_t>(k1_ >> 24));
    }
    uint32_t k0_ = 0x12345678, k1_ = 0x23456789, k2_ = 0x34567890;
};

}  // namespace

std::string MakeZip(const std::vector<TestZipEntry>& entries) {
    std::string out, central;
    for (const TestZipEntry& e : entries) {
        const uint32_t crc = Crc32(e.data);
        std::string payload = e.deflate ? RawDeflate(e.data) : e.data;
        const bool encrypted = !e.password.empty();
        if (encrypted) {
            // One key stream runs through the 12 header bytes and on into the payload, so the
            // header cannot be left out or sealed separately.
            PkwareKeys keys(e.password);
            std::string sealed;
            // Fixed "random" header bytes keep every test archive the same from run to run.
            for (int i = 0; i < 11; ++i)
                sealed.push_back(static_cast<char>(keys.Encrypt(uint8_t(0x5a + 7 * i))));
            // The last header byte is the top byte of the checksum, which lets a reader detect
            // most wrong passwords before it decrypts the data.
            sealed.push_back(static_cast<char>(keys.Encrypt(static_cast<uint8_t>(crc >> 24))));
            for (char c : payload) sealed.push_back(static_cast<char>(keys.Encrypt(static_cast<uint8_t>(c))));
            payload = sealed;
        }
        // Taken before the local header is appended, as the central record must point at that
        // header's first byte.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t size = e.claimedSize.value_or(static_cast<uint32_t>(e.data.size()));
        const uint16_t method = e.deflate ? 8 : 0;
        const uint16_t flags = encrypted ? 1 : 0;
        // Both records share this run of fields, so one writer keeps them in agreement. The
        // payload is already sealed here: 2 stored bytes with a password give a compressed size of
        // 14, while the uncompressed size stays 2 unless claimedSize replaces it.
        auto common = [&](std::string& h) {
            Put16(h, 20);  // version needed
            Put16(h, flags);
            Put16(h, method);
            Put16(h, 0x6000);  // time 12:00
            Put16(h, 0x5821);  // date 2024-01-01
            Put32(h, crc);
            Put32(h, static_cast<uint32_t>(payload.size()));
            Put32(h, size);
            Put16(h, static_cast<uint32_t>(e.name.size()));
            Put16(h, 0);  // extra length
        };
        Put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += payload;

        Put32(central, 0x02014b50);
        Put16(central, 20);  // version made by
        common(central);
        Put16(central, 0);  // comment length
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central += e.name;
    }
    // Must be read before the directory is appended, because the end record stores where the
    // directory starts.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The entry count appears twice, for this disk and for the whole archive, which are the same
    // in a single-file archive.
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

}  // namespace wl::test
