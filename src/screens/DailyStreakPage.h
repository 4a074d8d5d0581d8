#pragma once
// The verse-of-the-day page of the statistics dialog: two tabs under the chart switch
// between the words chart and this page, which shows the streak of days with the day's verse
// finished, the longest such streak, and this month's calendar with the days done marked.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace wl {

class Clock;
class LanguageService;
class Node;
class PrefStore;
class RoundedRect;
class SoundManager;
class Text;

class DailyStreakPage : public Component {
  public:
    static constexpr int kCells = 42;  // six weeks of seven days, Monday first

    DailyStreakPage(PrefStore& prefs, Clock& clock, LanguageService* language)
        : prefs_(prefs), clock_(clock), language_(language) {}

    // Shows the page (true) or the words chart.
    void ShowPage(bool daily);
    bool showing() const { return showing_; }
    void Refresh();

    std::vector<Node*> chartNodes;  // what the words tab shows
    Node* page = nullptr;
    RoundedRect* wordsTab = nullptr;
    RoundedRect* dailyTab = nullptr;
    Text* wordsTabText = nullptr;
    Text* dailyTabText = nullptr;
    Text* streakText = nullptr;
    Text* monthText = nullptr;
    std::array<Text*, 7> weekdays{};
    std::array<Text*, kCells> dayTexts{};
    std::array<RoundedRect*, kCells> dayMarks{};

  protected:
    void OnEnable() override;

  private:
    std::string Say(const char* key, const char* fallback) const;
    PrefStore& prefs_;
    Clock& clock_;
    LanguageService* language_;
    bool showing_ = false;
};

// Adds the page to the statistics dialog's card in the chart's place (from `top` down), and the
// two tabs that switch between them at `tabsTop`.
DailyStreakPage* AddDailyStreakPage(Node* card, float top, float tabsTop, PrefStore& prefs, Clock& clock,
                                    LanguageService* language, SoundManager* sound);

}  // namespace wl
