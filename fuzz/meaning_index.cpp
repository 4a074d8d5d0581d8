// The packed meanings: any bytes either open as an index whose look-ups answer well-formed
// meanings (or none), or are refused; nothing reads outside the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "content/MeaningIndex.h"
#include "platform/testing/MemoryFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    MemoryFiles files;
    files.SetAsset("m.bytes", std::string_view(reinterpret_cast<const char*>(data), size));
    auto index = MeaningIndex::Open(files, "m.bytes");
    if (!index) return 0;
    fuzz::Check(index->memoryBytes() <= size, "the index keeps no more than the file holds");
    // Words cut from the input itself, so some of them are keys.
    for (std::size_t at = 0; at + 1 < size && at < 4096; at += 7) {
        const std::size_t len = 1 + data[at] % 12;
        std::string_view word(reinterpret_cast<const char*>(data) + at, std::min(len, size - at));
        if (auto m = index->Find(word)) {
            fuzz::Check(!m->meaningItems.empty(), "found meanings have a part of speech");
            for (const auto& item : m->meaningItems)
                fuzz::Check(!item.PartOfSpeech.empty() && !item.MeaningList.empty(),
                            "every part has meanings");
            fuzz::Check(!m->Description().empty(), "found meanings have a text");
        }
    }
    return 0;
}
