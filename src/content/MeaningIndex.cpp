/*
 * Looks up the meanings of a word in one packed asset: header, offset table, sorted keys, then
 * records. Open loads and checks the table and keys but leaves the records in the file; Find
 * searches the keys in memory and reads just the one record it needs. Pack writes the layout that
 * Open and Find expect, so the two sides must change together.
 */
#include "content/MeaningIndex.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Log.h"

namespace wl {

namespace {

// The first separates the parts of speech in a record, the second a part's name and its meanings.
// Neither is escaped, so a text holding one would be split there.
constexpr char kPartSeparator = '\x1e';
constexpr char kMeaningSeparator = '\x1f';

uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    // Lowest byte first, whatever the machine. The caller ensures four bytes from `at`; unsigned
    // char keeps high bytes from spreading their sign over the result.
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A record back into its parts; none when a part has no name or no meaning.
std::optional<PartOfSpeechMeanings> ParseRecord(std::string_view record) {
    PartOfSpeechMeanings out;
    while (true) {
        // When nothing is found, find gives the largest size, which min turns into the end of the
        // text.
        const std::size_t end = std::min(record.find(kPartSeparator), record.size());
        std::string_view part = record.substr(0, end);
        PartOfSpeechMeaningItem item;
        std::size_t start = 0;
        bool first = true;
        // With <= an empty piece after a trailing separator is still seen and refused. For a name
        // of 1 byte and a meaning of 4 the part has 6 bytes: the pieces start at 0 and 2, then
        // start becomes 7 and the loop ends.
        while (start <= part.size()) {
            const std::size_t stop = std::min(part.find(kMeaningSeparator, start), part.size());
            std::string_view piece = part.substr(start, stop - start);
            if (piece.empty()) return std::nullopt;
            if (first)
                item.PartOfSpeech = std::string(piece);
            else
                item.MeaningList.emplace_back(piece);
            first = false;
            start = stop + 1;
        }
        if (item.MeaningList.empty()) return std::nullopt;
        out.meaningItems.push_back(std::move(item));
        if (end == record.size()) break;
        record.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

// FNV-1a in 32 bits: XOR before the multiplication, with wrap-around. Pack and Open must compute
// it alike.
uint32_t MeaningIndex::Digest(std::string_view bytes) {
    uint32_t h = 0x811C9DC5u;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x01000193u;
    return h;
}

// Gives null both for a missing asset, silently, and for a damaged one, with a log entry. Later
// checks rely on the earlier ones having passed.
std::shared_ptr<const MeaningIndex> MeaningIndex::Open(Files& files, std::string path) {
    auto damaged = [&path](const std::string& why) {
        LogError("meaning data " + path + " is damaged (" + why + "): words show the apology text");
        return nullptr;
    };
    if (!files.AssetExists(path)) return nullptr;
    auto header = files.ReadAssetRange(path, 0, kHeaderSize);
    if (!header) return damaged("shorter than its header");
    if (std::string_view(*header).substr(0, kMagic.size()) != kMagic) return damaged("not a meaning index");
    const uint32_t count = ReadU32(*header, 8), keySize = ReadU32(*header, 12);
    const uint32_t recordSize = ReadU32(*header, 16), digest = ReadU32(*header, 20);
    // Each entry has a key offset and a record offset of 4 bytes each, and one closing row gives
    // the last entry its end: 2 entries make 24 bytes. 64 bits keep a huge count from wrapping.
    const uint64_t tableSize = (static_cast<uint64_t>(count) + 1) * 8;
    // Table and keys in one read; the records stay in the file.
    auto front = files.ReadAssetRange(path, kHeaderSize, static_cast<std::size_t>(tableSize + keySize));
    if (!front || front->size() != tableSize + keySize) return damaged("shorter than its table and keys");
    // The digest leaves the records out; damage there is noticed at the earliest when they are
    // read.
    if (Digest(*front) != digest) return damaged("its table or keys do not match their digest");

    std::shared_ptr<MeaningIndex> index(new MeaningIndex(files, path));
    index->count_ = count;
    index->offsets_.resize(2 * (static_cast<std::size_t>(count) + 1));
    for (std::size_t i = 0; i < index->offsets_.size(); ++i) index->offsets_[i] = ReadU32(*front, 4 * i);
    index->keys_ = front->substr(static_cast<std::size_t>(tableSize));
    index->recordsStart_ = kHeaderSize + tableSize + keySize;
    // Offsets must climb inside their blocks and the keys must be sorted, or halving would lie.
    for (std::size_t i = 0; i < count; ++i) {
        // Key offsets must grow strictly, so no key is empty, and they are checked before Key
        // slices with them. Record offsets may be equal here.
        if (index->KeyOffset(i + 1) <= index->KeyOffset(i) || index->KeyOffset(i + 1) > keySize ||
            index->RecordOffset(i + 1) < index->RecordOffset(i))
            return damaged("offsets out of order at entry " + std::to_string(i));
        // Strict order also rules out duplicate keys.
        if (i > 0 && !(index->Key(i - 1) < index->Key(i)))
            return damaged("keys out of order at entry " + std::to_string(i));
    }
    if (index->KeyOffset(count) != keySize || index->RecordOffset(count) != recordSize)
        return damaged("its blocks do not end where the header says");
    // Reading the last record byte shows that the file is long enough without loading the records.
    if (count > 0 && !files.ReadAssetRange(index->path_, index->recordsStart_ + recordSize - 1, 1))
        return damaged("its records are cut short");
    return index;
}

std::string_view MeaningIndex::Key(std::size_t i) const {
    // A view into keys_, valid while the index lives; the end comes from row i + 1, so i must be
    // below count_.
    return std::string_view(keys_).substr(KeyOffset(i), KeyOffset(i + 1) - KeyOffset(i));
}

long MeaningIndex::Lookup(std::string_view word) const {
    std::size_t lo = 0, hi = count_;
    // The word can only lie in [lo, hi). Among "ark", "lamp", "oil", looking for "lamb" tries 1
    // (hi becomes 1), then 0 (lo becomes 1), and gives -1.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::string_view key = Key(mid);
        if (key == word) return static_cast<long>(mid);
        if (key < word)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

std::optional<PartOfSpeechMeanings> MeaningIndex::Find(std::string_view word) const {
    const long i = Lookup(word);
    if (i < 0) return std::nullopt;
    const auto n = static_cast<std::size_t>(i);
    // Row n + 1 exists even for the last entry, thanks to the closing row.
    const uint32_t start = RecordOffset(n), length = RecordOffset(n + 1) - start;
    auto record = files_.ReadAssetRange(path_, recordsStart_ + start, length);
    if (!record) {
        LogError("meaning data " + path_ + ": the record of \"" + std::string(word) + "\" cannot be read");
        return std::nullopt;
    }
    auto meanings = ParseRecord(*record);
    if (!meanings)
        LogError("meaning data " + path_ + ": the record of \"" + std::string(word) + "\" is damaged");
    return meanings;
}

std::string MeaningIndex::Pack(std::vector<std::pair<std::string, PartOfSpeechMeanings>> entries) {
    // The same byte order that Lookup compares by. Words must be distinct and not empty, or Open
    // refuses the result.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string table, keys, records;
    for (const auto& [word, meanings] : entries) {
        // Offsets are noted before the texts are added, so they mark the entry's start and the
        // previous one's end: "ark" and "lamp" get key offsets 0 and 3, the closing row 7.
        PutU32(table, static_cast<uint32_t>(keys.size()));
        PutU32(table, static_cast<uint32_t>(records.size()));
        keys += word;
        for (std::size_t p = 0; p < meanings.meaningItems.size(); ++p) {
            if (p > 0) records.push_back(kPartSeparator);
            records += meanings.meaningItems[p].PartOfSpeech;
            for (const auto& m : meanings.meaningItems[p].MeaningList) {
                records.push_back(kMeaningSeparator);
                records += m;
            }
        }
    }
    PutU32(table, static_cast<uint32_t>(keys.size()));
    PutU32(table, static_cast<uint32_t>(records.size()));
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(entries.size()));
    PutU32(out, static_cast<uint32_t>(keys.size()));
    PutU32(out, static_cast<uint32_t>(records.size()));
    // Covers exactly the bytes Open reads as one block.
    PutU32(out, Digest(table + keys));
    return out + table + keys + records;
}

}  // namespace wl
