#pragma once
// The statistics dialog: days played, the current and longest daily streak, words and bonus
// words found, levels completed, time played, hints used, and a bar chart of the words found on
// each of the last 30 days. It reads the statistics afresh each time it opens.
#include <array>
#include <vector>

#include "base/OptionalRef.h"
#include "uikit/Popups.h"

namespace wl {

class Clock;
class LanguageService;
class PrefStore;
class Node;
class PlayerStatistics;
class PresentingStack;
class RoundedRect;
class SoundManager;
class Text;

class StatisticsDialogController : public DimmedDialog {
  public:
    enum Tile { Days, Streak, Longest, Words, Bonus, Levels, Time, Hints, kTiles };

    StatisticsDialogController(PresentingStack* stack, PlayerStatistics& statistics,
                               LanguageService* language);

    std::array<Text*, kTiles> values{};
    std::array<Text*, kTiles> labels{};
    std::vector<RoundedRect*> bars;  // oldest day first
    float chartHeight = 360;         // the tallest bar's height
    Text* chartTop = nullptr;        // the largest day's count, at the chart's top line

    void Refresh();
    // "0 min", "45 min", "3 h 05 min".
    static std::string FormatPlayTime(int seconds);

  protected:
    void OnEnable() override;

  private:
    PlayerStatistics& statistics_;
    LanguageService* language_;
};

struct StatisticsDialogDeps {
    PresentingStack& stack;
    PlayerStatistics& statistics;
    OptionalRef<LanguageService> language = {};  // none: English texts
    OptionalRef<SoundManager> sound = {};        // none: silent buttons
    // Where the verse-of-the-day record lives, and today's date; none: no verse-of-the-day page.
    OptionalRef<PrefStore> prefs = {};
    OptionalRef<Clock> clock = {};
};

// Builds the dialog under `popupCanvas`, inactive; activating its root opens it.
Node* BuildStatisticsDialog(Node* popupCanvas, const StatisticsDialogDeps& deps);
// A round button named "StatisticsButton" on `parent` that opens the dialog.
Node* AddStatisticsButton(Node* parent, Node* dialog, SoundManager* sound);

}  // namespace wl
