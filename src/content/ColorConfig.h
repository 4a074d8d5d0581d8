#pragma once
// Theme and passage-text colours of the series, by the series' position among the first 48 of
// the catalogue. The maps are rebuilt after each catalogue build, so a language change never
// leaves the new series names without colours.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/SingleInstance.h"
#include "content/WordSeries.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class ChapterData;
class GameInfoHolder;

class ColorConfig : public SingleInstance<ColorConfig> {
  public:
    static constexpr const char* kFallbackColor = "0cb0e6";

    // Builds the maps from the catalogue as it is and again after every rebuild of it.
    explicit ColorConfig(ChapterData& chapters);
    void BuildColorMaps();

    // Colours of the current series (GameInfoHolder), with "ff" alpha.
    // Every series colour of the tables (themes and passage texts), for checks of the look.
    static std::vector<Color> AllTableColors();
    Color currentSeriesColor();
    Color currentTextColor();
    Color currentSeriesTextColor();
    bool textColorShouldBeDeepBlue() const;
    bool textColorShouldBeDeepBlueForSeries(const WordSeries* series) const;
    std::string getThemeColor(std::string_view seriesName) const;
    std::string getTextColor(std::string_view seriesName) const;

    std::vector<std::string> sceneName;
    std::unordered_map<std::string, std::string> themeColorDic;
    std::unordered_map<std::string, std::string> textColorDic;
    std::array<int, 5> specialSeriesIndex{2, 4, 16, 26, 34};
    Color specialYellowFontColor;  // "162677ff"
    static const Color gray;

  private:
    struct Memo {
        bool valid = false;
        std::string series;
        Color color;
    };
    Color Remember(Memo& memo, Color (ColorConfig::*compute)(const WordSeries&) const);
    Color SeriesColorOf(const WordSeries& s) const;
    Color TextColorOf(const WordSeries& s) const;
    Color TitleColorOf(const WordSeries& s) const;
    int ChapterPosition(const WordSeries& s) const;
    ChapterData& chapters_;
    Subscription rebuiltSub_;
    Memo seriesMemo_, textMemo_, titleMemo_;
};

}  // namespace wl
