// The passage colour tags: colouring, uncolouring and whitening any word, in any order, in a
// passage without markup of its own never cut a tag and leave the passage's words as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "board/PassageMarkup.h"

namespace {

std::string Strip(std::string text) {
    using wl::PassageMarkup;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, PassageMarkup::kClose.size(), PassageMarkup::kClose) == 0) {
            i += PassageMarkup::kClose.size();
        } else if (text.compare(i, 8, "<Color=#") == 0 && i + PassageMarkup::kOpenLength <= text.size() &&
                   text[i + PassageMarkup::kOpenLength - 1] == '>') {
            i += PassageMarkup::kOpenLength;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    // Input: ops byte, then word and passage separated by the first 0 byte.
    if (size < 2) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t cut = rest.find('\0');
    if (cut == std::string_view::npos) return 0;
    std::string word(rest.substr(0, cut));
    std::string text(rest.substr(cut + 1));
    // The game's passages carry no markup but the tags it adds itself; text that already holds
    // tag brackets is the pack author's markup and outside what these edits promise.
    if (text.find_first_of("<>") != std::string::npos) return 0;
    const std::string plain = Strip(text);
    for (int op = 0; op < 4; ++op) {
        switch ((data[0] >> (op * 2)) & 3) {
            case 0:
                PassageMarkup::ColorWord(text, word, "0CB0E6FF");
                break;
            case 1:
                PassageMarkup::UncolorWord(text, word);
                break;
            case 2:
                PassageMarkup::WhitenWord(text, word);
                break;
            default: {
                size_t at = PassageMarkup::FindWord(text, word);
                fuzz::Check(at == std::string::npos || text.compare(at, word.size(), word) == 0,
                            "a found word is where it was found");
                PassageMarkup::CodePointIndex(text, at);
                break;
            }
        }
    }
    fuzz::Check(Strip(text) == plain, "tag edits leave the words of the passage as they were");
    return 0;
}
