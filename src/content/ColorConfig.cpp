/*
 * Gives each series a theme colour and a passage-text colour by its place among the first 48
 * series, then finds them by series name. BuildColorMaps runs at construction and after each
 * catalogue rebuild, and also empties the memos. The getters for the current series take it from
 * GameInfoHolder and go through Remember, which computes a colour only when the series name
 * changes. Series in chapters beyond index 9 use their own fill_color instead of the tables.
 */
#include "content/ColorConfig.h"

#include <algorithm>

#include "base/ColorUtils.h"
#include "content/ChapterData.h"
#include "content/GameInfoHolder.h"

namespace wl {

namespace {
// The index is the series' place counted across all chapters. TextColor's ranges follow the same
// numbering, so adding or removing a row here means shifting them too.
constexpr const char* kTheme[48] = {
    "ca45e6", "f255be", "f24a82", "54c900", "19c20a", "0abf28", "0abf55", "09ba7f",  // 0-7
    "ffd51a", "ffdd1a", "ffe51f", "ffed21", "fff726",                                // 8-12
    "d839e6", "ac39e6", "9039e6", "7b45e6", "6255f2",                                // 13-17
    "f0dd0c", "f0e10c", "f2ea0c", "f2ee0c", "f5f50c",                                // 18-22
    "f7b40c", "f5a70c",                                                              // 23-24
    "f2960c", "f28b0c", "f2820a", "f26179", "f26191", "f261aa", "f261c2", "f25cd9",  // 25-32
    "13b370", "14bf94", "14bfb1", "15bdcc", "0cb0e6",                                // 33-37
    "f22f2f", "f2502f", "f26924", "f27a24", "f28b24",                                // 38-42
    "60bf00", "42b308", "09b325", "09b36c", "0abfa1",                                // 43-47
};

// The passage text differs from the theme only on the yellow series, where it is darker.
const char* TextColor(int i) {
    static constexpr const char* k8[] = {"f09c00", "e59d00", "e0a100", "d6a400", "d1ab00"};
    static constexpr const char* k18[] = {"f5a300", "f0a800", "ebac00", "e5b000", "e0b400"};
    static constexpr const char* k23[] = {"f7a90c", "f5a00c"};
    // Series 10 takes k8[2], "e0a100", while its theme colour is "ffe51f". The index must lie in 0
    // to 47, as the last line reads kTheme unchecked.
    if (i >= 8 && i <= 12) return k8[i - 8];
    if (i >= 18 && i <= 22) return k18[i - 18];
    if (i >= 23 && i <= 24) return k23[i - 23];
    return kTheme[i];
}
}  // namespace

std::vector<Color> ColorConfig::AllTableColors() {
    std::vector<Color> out;
    // Theme and text colours alternate: series i is at 2i and 2i + 1, 96 entries in all, repeats
    // included.
    for (int i = 0; i < 48; ++i) {
        out.push_back(ColorUtils::ParseRgb(kTheme[i]));
        out.push_back(ColorUtils::ParseRgb(TextColor(i)));
    }
    return out;
}

const Color ColorConfig::gray{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};

ColorConfig::ColorConfig(ChapterData& chapters)
    : specialYellowFontColor(ColorUtils::ParseHtml("162677ff")), chapters_(chapters) {
    PublishInstance();
    // The catalogue may already be built by now, so the maps are filled at once; if it is still
    // empty, they stay empty until its first rebuild is raised.
    BuildColorMaps();
    rebuiltSub_ = chapters_.onCatalogueRebuilt.Subscribe([this] { BuildColorMaps(); });
}

void ColorConfig::BuildColorMaps() {
    sceneName.clear();
    for (const auto& chapter : chapters_.allChapters)
        for (const auto& series : chapter->wordSeriesInChapter)
            if (sceneName.size() < 48) sceneName.push_back(series->name);
    themeColorDic.clear();
    textColorDic.clear();
    for (std::size_t i = 0; i < sceneName.size(); ++i) {
        // The first series of a name sets its colours, but a repeat still uses up a place: for
        // names A, B, A, C the last one gets kTheme[3].
        if (themeColorDic.contains(sceneName[i])) continue;
        themeColorDic.emplace(sceneName[i], kTheme[i]);
        textColorDic.emplace(sceneName[i], TextColor(static_cast<int>(i)));
    }
    // New series objects may carry a name of the old catalogue with other colours.
    seriesMemo_ = textMemo_ = titleMemo_ = Memo{};
}

std::string ColorConfig::getThemeColor(std::string_view seriesName) const {
    auto it = themeColorDic.find(std::string(seriesName));
    return it == themeColorDic.end() ? kFallbackColor : it->second;
}

std::string ColorConfig::getTextColor(std::string_view seriesName) const {
    auto it = textColorDic.find(std::string(seriesName));
    return it == textColorDic.end() ? kFallbackColor : it->second;
}

// Gives -1 for a series without a chapter. That value is neither above 9 nor a special index, so
// such a series uses the tables and a white title.
int ColorConfig::ChapterPosition(const WordSeries& s) const {
    auto chapter = s.Chapter();
    return chapter ? chapter->indexOfAllChapter : -1;
}

Color ColorConfig::SeriesColorOf(const WordSeries& s) const {
    // Chapter index 9 still reads the table; from index 10 on the catalogue supplies the colour.
    return ColorUtils::ParseRgb(ChapterPosition(s) > 9 ? s.fill_color : getThemeColor(s.name));
}

Color ColorConfig::TextColorOf(const WordSeries& s) const {
    return ColorUtils::ParseRgb(ChapterPosition(s) > 9 ? s.fill_color : getTextColor(s.name));
}

Color ColorConfig::TitleColorOf(const WordSeries& s) const {
    return textColorShouldBeDeepBlueForSeries(&s) ? specialYellowFontColor : Color{1, 1, 1, 1};
}

Color ColorConfig::Remember(Memo& memo, Color (ColorConfig::*compute)(const WordSeries&) const) {
    GameInfoHolder* info = GameInfoHolder::Instance;
    const WordSeries* series = info ? info->currentSeries.get() : nullptr;
    // Not stored in the memo, so the real colour appears as soon as a series is selected.
    if (!series) return ColorUtils::ParseRgb(kFallbackColor);
    // Compared by name, not by object, which holds only while the maps stay the same;
    // BuildColorMaps therefore has to reset the memos.
    if (memo.valid && memo.series == series->name) return memo.color;
    memo = {true, series->name, (this->*compute)(*series)};
    return memo.color;
}

Color ColorConfig::currentSeriesColor() {
    return Remember(seriesMemo_, &ColorConfig::SeriesColorOf);
}
Color ColorConfig::currentTextColor() {
    return Remember(textMemo_, &ColorConfig::TextColorOf);
}
Color ColorConfig::currentSeriesTextColor() {
    return Remember(titleMemo_, &ColorConfig::TitleColorOf);
}

bool ColorConfig::textColorShouldBeDeepBlue() const {
    GameInfoHolder* info = GameInfoHolder::Instance;
    return info && textColorShouldBeDeepBlueForSeries(info->currentSeries.get());
}

bool ColorConfig::textColorShouldBeDeepBlueForSeries(const WordSeries* series) const {
    if (!series) return false;
    int position = ChapterPosition(*series);
    // The position compared is that of the chapter, so every series of chapters 2, 4, 16, 26 and
    // 34 gets the deep blue.
    return std::find(specialSeriesIndex.begin(), specialSeriesIndex.end(), position) !=
           specialSeriesIndex.end();
}

}  // namespace wl
