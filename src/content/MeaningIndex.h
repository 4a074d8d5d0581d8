#pragma once
// The meanings of one language's words, packed by the content tools into one file that is read a
// word at a time: only the table of offsets and the sorted keys stay in memory (a few hundred
// kilobytes for English), and a word's record is read from the file when it is looked up.
//
// Layout (little-endian): "WLMEAN1\n", the entry count, the sizes of the key and record blocks, a
// 32-bit FNV-1a digest of the table and the keys; then count + 1 pairs of offsets (key, record),
// the keys sorted by their bytes, and the records. A record is its parts of speech joined by RS
// (0x1e); a part is its name and its meanings joined by US (0x1f).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/PartOfSpeechMeanings.h"

namespace wl {

class Files;

class MeaningIndex {
  public:
    static constexpr std::string_view kMagic = "WLMEAN1\n";
    static constexpr std::size_t kHeaderSize = 24;

    // Reads the table and the keys of the index at `path` (with its extension) and checks them.
    // A missing file answers nullptr quietly; a damaged one answers nullptr with a log line.
    static std::shared_ptr<const MeaningIndex> Open(Files& files, std::string path);

    std::size_t size() const { return count_; }
    // What the index keeps in memory: the offset table and the keys.
    std::size_t memoryBytes() const { return offsets_.size() * sizeof(uint32_t) + keys_.size(); }
    // The meanings of `word` (already lower case), read from the file; none when the word is not
    // listed or its record cannot be read or is damaged (logged).
    std::optional<PartOfSpeechMeanings> Find(std::string_view word) const;
    bool Contains(std::string_view word) const { return Lookup(word) >= 0; }

    // The packed bytes of `entries` (any order; one per word). The tools write the same bytes.
    static std::string Pack(std::vector<std::pair<std::string, PartOfSpeechMeanings>> entries);
    static uint32_t Digest(std::string_view bytes);

  private:
    MeaningIndex(Files& files, std::string path) : files_(files), path_(std::move(path)) {}
    long Lookup(std::string_view word) const;  // entry number or -1
    std::string_view Key(std::size_t i) const;
    uint32_t KeyOffset(std::size_t i) const { return offsets_[2 * i]; }
    uint32_t RecordOffset(std::size_t i) const { return offsets_[2 * i + 1]; }

    Files& files_;
    std::string path_;
    std::size_t count_ = 0;
    std::vector<uint32_t> offsets_;  // key and record offset of each entry, and one past the last
    std::string keys_;
    uint64_t recordsStart_ = 0;
};

}  // namespace wl
