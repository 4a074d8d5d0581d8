/*
 * Turns the bytes of a level pack file into a playable CustomPack, or refuses them with a reason
 * in `error`. Open unzips the text, has CountLevels check it line by line (and TargetProblem check
 * each line's words), then derives the name, the key prefix and the catalogue from the file name
 * and the level count. The checks run before anything is derived, so a returned pack holds from 1
 * to kMaxLevels levels. No state is kept between calls.
 */
#include "content/CustomPack.h"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/LanguageService.h"
#include "base/LanguageType.h"
#include "base/Utf8Text.h"
#include "content/ArchivePassword.h"
#include "content/DecryptLevelDataTool.h"
#include "platform/Log.h"
#include "platform/ZipWriter.h"

namespace wl {

namespace {

struct SeriesLook {
    const char* bgimg;
    const char* fill;
    const char* digit;
};
// The shipped catalogue's scenes and colours, in its order.
constexpr SeriesLook kLooks[] = {
    {"dawn.png", "ca45e6", "6f257e"},   {"garden.png", "54c900", "2e6e00"},
    {"temple.png", "ffd51a", "8c750e"}, {"starry_night.png", "d839e6", "611967"},
    {"desert.png", "f0dd0c", "847906"}, {"river.png", "13b370", "0a623d"},
    {"sea.png", "15bdcc", "0b6770"},    {"city.png", "f22f2f", "851919"},
    {"hills.png", "60bf00", "346900"},  {"mountain.png", "7b5ae0", "43317b"},
};

// What is wrong with a level's targets ("word;word"), or nothing: a one-letter target cannot be
// found, a repeated one is never done, and a level with no word to place completes at once.
std::string TargetProblem(std::string_view field) {
    std::set<std::string> seen;
    size_t start = 0;
    int words = 0;
    // The `<=` lets an empty field or a trailing semicolon yield one last empty word, which is
    // skipped: "ARK;" is one target, and "" reaches the check for no words.
    while (start <= field.size()) {
        size_t end = field.find(';', start);
        if (end == std::string_view::npos) end = field.size();
        const std::string_view word = field.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        ++words;
        // Length is counted in UTF-16 units rather than bytes, so an accented letter stored as two
        // bytes still counts once.
        const auto letters = static_cast<int>(Utf8ToUtf16(word).size());
        if (letters < CustomPack::kMinTargetLetters || letters > CustomPack::kMaxTargetLetters)
            return "the target \"" + ClipForLog(word, 40) + "\" has " + std::to_string(letters) +
                   " letters; a target has " + std::to_string(CustomPack::kMinTargetLetters) + " to " +
                   std::to_string(CustomPack::kMaxTargetLetters);
        // Compared in upper case, so "Ark" and "ARK" are the same target.
        if (!seen.insert(ToUpperUtf8(word)).second)
            return "the target \"" + ClipForLog(word, 40) + "\" comes twice";
    }
    if (words == 0) return "it has no target word";
    return {};
}

// Counts the lines the level store will take as levels, and checks each is one.
int CountLevels(const std::string& text, std::string& error) {
    // `line` numbers the non-empty lines for the messages, so blank lines do not shift the level a
    // message names.
    int count = 0, line = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Either character ends a line; the empty piece between the two of a "\r\n" is skipped
        // below.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view l(text.data() + start, end - start);
        start = end + 1;
        if (l.empty()) continue;
        ++line;
        // For "John 3:16#For God so loved#GOD;LOVED" a is 9 and b is 26. With no first '#', b is
        // npos as well, so the test below stops before it uses a. The reference must hold a space,
        // and something must follow the second '#'.
        size_t a = l.find('#'), b = a == std::string_view::npos ? a : l.find('#', a + 1);
        if (b == std::string_view::npos || l.substr(0, a).find(' ') == std::string_view::npos ||
            b + 1 >= l.size()) {
            error = "level " + std::to_string(line) + " is not \"book reference#passage#words\"";
            return 0;
        }
        if (const std::string why = TargetProblem(l.substr(b + 1)); !why.empty()) {
            error = "level " + std::to_string(line) + ": " + why;
            return 0;
        }
        if (++count > CustomPack::kMaxLevels) {
            error = "the pack has more than " + std::to_string(CustomPack::kMaxLevels) + " levels";
            return 0;
        }
    }
    return count;
}

}  // namespace

// Cuts the levels into series of kSeriesSize, the last one taking the remainder: 23 levels give
// "1-10", "11-20" and "21-23", with 10, 10 and 3 levels. The counts thus add up to `levels`.
std::string CustomPack::CatalogueJson(const std::string& chapterName, int levels) {
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    for (int first = 1, k = 0; first <= levels; first += kSeriesSize, ++k) {
        const int last = std::min(levels, first + kSeriesSize - 1);
        // The looks repeat after the tenth series, so level 101 starts again with the first one.
        const SeriesLook& look = kLooks[k % std::size(kLooks)];
        series.push_back({{"name", chapterName + " " + std::to_string(first) + "-" + std::to_string(last)},
                          {"levels", last - first + 1},
                          {"bgimg", look.bgimg},
                          {"fill_color", look.fill},
                          {"digit_color", look.digit}});
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::array();
    root.push_back({{"package_name", chapterName}, {"chapters", series}});
    // The name comes from a file name and may not be valid UTF-8; the replace handler substitutes
    // bad bytes where the default one would throw.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::set<std::string, std::less<>> CustomPack::SharedKeys() {
    return {"language", "tarnwick_sound_setting", "tarnwick_music_setting", "notification_setting"};
}

std::optional<CustomPack> CustomPack::Open(std::string_view bytes, const std::string& fileName,
                                           std::string& error) {
    std::string text;
    bool read = false;
    try {
        read = DecryptLevelDataTool::UnzipFile(bytes, text);
    } catch (const std::exception& e) {
        error = std::string("not a level pack of the game (") + e.what() + ")";
        return std::nullopt;
    }
    // An archive without entries reads as true with the text untouched, so the empty text has to
    // be tested too.
    if (!read || text.empty()) {
        error = "the pack holds no levels (damaged, or not made by wordlamp-tool pack)";
        return std::nullopt;
    }
    CustomPack pack;
    pack.levels = CountLevels(text, error);
    if (pack.levels == 0) {
        // CountLevels gives its own reason when it refuses a line; a text of nothing but line
        // breaks gives 0 without one.
        if (error.empty()) error = "the pack holds no levels";
        return std::nullopt;
    }
    pack.name = std::filesystem::path(fileName).stem().string();
    if (pack.name.empty()) pack.name = "My pack";
    // Keys stay plain characters; the hash keeps two names that clean up alike apart.
    std::string safe;
    // FNV-1a over the raw bytes of the whole name, before cleaning and cutting: "Acts-1" and "Acts
    // 1" both clean up to "Acts_1" but hash differently. The prefix depends on the name alone, so
    // a renamed file starts with fresh progress, and a change to this hash or to the cleaning
    // would orphan progress already stored.
    uint32_t h = 2166136261u;
    for (unsigned char c : pack.name) {
        h = (h ^ c) * 16777619u;
        safe += std::isalnum(c) ? static_cast<char>(c) : '_';
    }
    if (safe.size() > 40) safe.resize(40);
    pack.keyPrefix = "pack_" + safe + "_" + std::to_string(h) + "_";
    // Copied, because `bytes` is only a view of the caller's buffer.
    pack.packBytes = std::string(bytes);
    std::vector<std::pair<std::string, std::string>> entries;
    const std::string json = CatalogueJson(pack.name, pack.levels);
    // Each language gets the same JSON under its own entry name, so the chapter name is the same
    // whatever the interface language.
    for (int i = 0; i < kLanguageCount; ++i)
        entries.emplace_back("chapters_" + LanguageService::LanguageCode(i) + ".json", json);
    pack.catalogueBytes = WriteEncryptedZip(entries, ArchivePassword());
    return pack;
}

}  // namespace wl
