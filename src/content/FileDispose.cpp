#include "content/FileDispose.h"

#include <unordered_set>

#include "base/Utf8Text.h"
#include "content/DecryptLevelDataTool.h"
#include "content/LevelData.h"
#include "platform/Log.h"

namespace wl {

std::string FileDispose::DistinctCharacters(std::string_view utf8) {
    std::u16string upper = Utf8ToUtf16(ToUpperUtf8(utf8));
    std::u16string out;
    std::unordered_set<char16_t> seen;
    for (char16_t c : upper)
        if (seen.insert(c).second) out.push_back(c);
    return Utf16ToUtf8(out);
}

std::string FileDispose::Start(wl::Files& files) {
    // The pack ships encrypted, so read it through the archive reader rather than as plain text.
    std::string text;
    DecryptLevelDataTool::UnzipFile(files, LevelData::kPackResource, text);
    std::string chars = DistinctCharacters(text);
    LogDebug(chars);
    return chars;
}

}  // namespace wl
