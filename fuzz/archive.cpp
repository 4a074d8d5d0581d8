// The archive reader: any bytes open or fail cleanly, and no read goes past its limit.
#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "content/DecryptLevelDataTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    constexpr size_t kLimit = 1 << 20;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto archive = Archive::Open(bytes)) {
        auto entries = archive->Entries();
        for (size_t i = 0; i < entries.size() && i < 8; ++i) {
            for (std::string_view password :
                 {std::string_view(), std::string_view(WORDLAMP_ARCHIVE_PASSWORD)}) {
                ArchiveRead read = archive->Read(i, password, kLimit);
                fuzz::Check(read.bytes.size() <= kLimit, "a read stays inside its limit");
            }
        }
    }
    // The game's own readers on top: the first entry and a named one; failures are caught.
    try {
        std::string text;
        DecryptLevelDataTool::UnzipFile(bytes, text, kLimit);
        DecryptLevelDataTool::DecryptFile(bytes, "chapters_en.json", WORDLAMP_ARCHIVE_PASSWORD, kLimit);
    } catch (const std::exception&) {
        // what the callers catch
    }
    return 0;
}
