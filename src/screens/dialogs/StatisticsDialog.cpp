/*
 * Writes the player's figures into the statistics dialog when it opens. OnEnable calls Refresh,
 * which reads PlayerStatistics and fills the tiles and the chart through pointers set by the code
 * that builds the dialog. Tiles are matched by position: the numbers, the texts and the value and
 * label arrays must all follow the order of the Tile enum.
 */
#include "screens/dialogs/StatisticsDialog.h"

#include <algorithm>
#include <cstdio>

#include "base/LanguageService.h"
#include "content/PlayerStatistics.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"

namespace wl {

namespace {

struct TileText {
    const char* key;
    const char* fallback;
};
constexpr TileText kTileTexts[StatisticsDialogController::kTiles] = {
    {"StatsDaysPlayed", "Days played"}, {"StatsStreak", "Current streak"},
    {"StatsLongest", "Longest streak"}, {"StatsWords", "Words found"},
    {"StatsBonusWords", "Bonus words"}, {"StatsLevels", "Levels completed"},
    {"StatsTimePlayed", "Time played"}, {"StatsHints", "Hints used"},
};

}  // namespace

StatisticsDialogController::StatisticsDialogController(PresentingStack* stack, PlayerStatistics& statistics,
                                                       LanguageService* language)
    : DimmedDialog(stack), statistics_(statistics), language_(language) {}

// Refreshes first, so the new figures are in place before the base class does its part of the
// opening.
void StatisticsDialogController::OnEnable() {
    Refresh();
    DimmedDialog::OnEnable();
}

// Counts whole minutes, rounded down, and takes a negative time as 0: 3599 seconds give "59 min",
// 3600 give "1 h 00 min".
std::string StatisticsDialogController::FormatPlayTime(int seconds) {
    const int minutes = std::max(0, seconds) / 60;
    char buf[32];
    if (minutes < 60)
        std::snprintf(buf, sizeof buf, "%d min", minutes);
    else
        std::snprintf(buf, sizeof buf, "%d h %02d min", minutes / 60, minutes % 60);
    return buf;
}

void StatisticsDialogController::Refresh() {
    PlayerStatistics& s = statistics_;
    // The 0 holds the place of Time, so that HintsUsed lands on its own tile; the play time is
    // formatted separately in the loop.
    const int numbers[kTiles] = {s.DaysPlayed(),
                                 s.CurrentStreak(),
                                 s.LongestStreak(),
                                 s.WordsFound(),
                                 s.BonusWordsFound(),
                                 s.LevelsCompleted(),
                                 0,
                                 s.HintsUsed()};
    for (int i = 0; i < kTiles; ++i) {
        if (values[i])
            values[i]->SetText(i == Time ? FormatPlayTime(s.SecondsPlayed()) : std::to_string(numbers[i]));
        if (labels[i])
            labels[i]->SetText(language_
                                   ? language_->GetStringByKey(kTileTexts[i].key, kTileTexts[i].fallback)
                                   : kTileTexts[i].fallback);
    }
    std::vector<int> days = s.WordsPerDay();
    // At least 1, so that days without a single word do not lead to a division by zero below.
    const int top = std::max(1, *std::max_element(days.begin(), days.end()));
    if (chartTop) chartTop->SetText(std::to_string(top));
    const float height = chartHeight;
    // With a chart 340 high and a best day of 20, a day of 5 words gets a bar of 85. One word
    // against a best day of 100 would get 3.4 and is raised to 12, still taller than an empty
    // day's 6.
    for (size_t i = 0; i < bars.size() && i < days.size(); ++i) {
        // An empty day keeps a sliver of a bar, so the thirty days read as a row.
        const float h = days[i] == 0 ? 6.0f : std::max(12.0f, height * static_cast<float>(days[i]) / top);
        Node* bar = bars[i]->node();
        bar->SetSizeDelta({bar->sizeDelta().x, h});
        // The empty day is tested first, so today, the last entry, stays grey until a word is
        // found.
        bars[i]->SetColor(days[i] == 0           ? Color::Hex("D9DEEA")
                          : i + 1 == days.size() ? Color::Hex("F2A93B")
                                                 : Color::Hex("4B8FE2"));
    }
}

}  // namespace wl
