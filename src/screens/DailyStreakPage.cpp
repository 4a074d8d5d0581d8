/*
 * Builds a calendar page with two tabs inside an existing card and keeps it filled.
 * AddDailyStreakPage creates the component first and then hands it the nodes it drives, which is
 * why ShowPage and Refresh check their pointers. Enabling the component returns to the words chart
 * and calls Refresh, which reads the record and the local date anew; the tabs only switch
 * visibility and colours. chartNodes is left empty by the builder and has to be filled for the
 * words tab to control the chart.
 */
#include "screens/DailyStreakPage.h"

#include "base/LanguageService.h"
#include "content/DailyVerse.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/FormatText.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// Seven columns take 770 of the page's 880 width; six rows take 312 and, starting at 166, end at
// 478 of its 480 height.
constexpr float kCellW = 110, kCellH = 52;
const Color kTabOn = Color::Hex("4B8FE2"), kTabOff = Color::Hex("EEF3FB");

// Keeps empty pieces and spaces: "a,,b" gives three entries and an empty string gives one. The
// result is therefore never empty, and callers check for the exact count they need.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = s.find(',', start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

std::string DailyStreakPage::Say(const char* key, const char* fallback) const {
    return language_ ? language_->GetStringByKey(key, fallback) : std::string(fallback);
}

void DailyStreakPage::OnEnable() {
    ShowPage(false);
    Refresh();
}

void DailyStreakPage::ShowPage(bool daily) {
    showing_ = daily;
    for (Node* n : chartNodes)
        if (n) n->SetActive(!daily);
    if (page) page->SetActive(daily);
    if (wordsTab) wordsTab->SetColor(daily ? kTabOff : kTabOn);
    if (dailyTab) dailyTab->SetColor(daily ? kTabOn : kTabOff);
    if (wordsTabText) wordsTabText->SetColor(daily ? style::TitleBlue() : Color::White());
    if (dailyTabText) dailyTabText->SetColor(daily ? Color::White() : style::TitleBlue());
}

void DailyStreakPage::Refresh() {
    // Texts are looked up on each call, so a change of language or day shows at the next Refresh.
    if (wordsTabText) wordsTabText->SetText(Say("StatsWords", "Words found"));
    if (dailyTabText) dailyTabText->SetText(Say("DailyVerse", "Today's verse"));
    const DailyVerseRecord record(prefs_);
    const CivilDate today = LocalToday(clock_);
    const int64_t todayNumber = DayNumber(today);
    if (streakText)
        streakText->SetText(FormatText(
            Say("DailyStreakLine", "Days in a row: {0}, longest {1}"),
            {std::to_string(record.CurrentStreak(todayNumber)), std::to_string(record.LongestStreak())}));
    const std::vector<std::string> months = SplitCommas(
        Say("DailyMonths",
            "January,February,March,April,May,June,July,August,September,October,November,December"));
    // A translated list without exactly twelve names falls back to the month's number; the check
    // also keeps the index in range.
    if (monthText)
        monthText->SetText((months.size() == 12 ? months[static_cast<size_t>(today.month - 1)]
                                                : std::to_string(today.month)) +
                           " " + std::to_string(today.year));
    const std::vector<std::string> names = SplitCommas(Say("DailyWeekdays", "Mo,Tu,We,Th,Fr,Sa,Su"));
    for (size_t i = 0; i < weekdays.size(); ++i)
        if (weekdays[i]) weekdays[i]->SetText(names.size() == 7 ? names[i] : std::string());

    // 1970-01-01 was a Thursday: day numbers give the weekday, Monday = 0.
    const int64_t first = DayNumber({today.year, today.month, 1});
    // A day number of 19875 gives 19878 % 7 = 5, a Saturday. Adding 7 before the second modulo
    // keeps the result in 0 to 6 for negative day numbers too.
    const int lead = static_cast<int>(((first + 3) % 7 + 7) % 7);
    const int days = DaysInMonth(today.year, today.month);
    // One slot more than the month has days, so day numbers index it directly and slot 0 goes
    // unused. The days from the record must lie within this month, as they are not checked here.
    std::vector<bool> done(static_cast<size_t>(days) + 1, false);
    for (int d : record.DaysDoneIn(today.year, today.month)) done[static_cast<size_t>(d)] = true;
    for (int i = 0; i < kCells; ++i) {
        // With lead = 5, cell 5 holds day 1 and cell 4 gives 0, outside the month. The longest
        // case, 6 leading cells and 31 days, needs 37 of the 42 cells.
        const int day = i - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        Text* t = dayTexts[static_cast<size_t>(i)];
        RoundedRect* mark = dayMarks[static_cast<size_t>(i)];
        if (t) t->SetText(inMonth ? std::to_string(day) : std::string());
        if (!mark) continue;
        // inMonth is tested first because day can be negative or past the end of done.
        const bool isDone = inMonth && done[static_cast<size_t>(day)];
        const bool isToday = inMonth && day == today.day;
        mark->node()->SetActive(isDone || isToday);
        // Gold wins when today is already done; the pale mark is for a today still open.
        mark->SetColor(isDone ? style::Gold() : Color::Hex("DCE6F7"));
        if (t) t->SetColor(isDone ? Color::White() : style::BodyText());
    }
}

DailyStreakPage* AddDailyStreakPage(Node* card, float top, float tabsTop, PrefStore& prefs, Clock& clock,
                                    LanguageService* language, SoundManager* sound) {
    auto* p = card->AddComponent<DailyStreakPage>(prefs, clock, language);
    auto tab = [&](const char* name, float x, RoundedRect*& face, Text*& text, bool daily) {
        RoundedRect* t = AddCard(card, name, Place::Top({410, 68}, tabsTop), kTabOff, 34);
        // Setting the position replaces both coordinates, so the height is given again. At x =
        // -215 and 215, tabs 410 wide leave a gap of 20.
        t->node()->SetAnchoredPosition({x, -tabsTop});
        t->ClearShadow();
        t->SetRaycastTarget(true);
        text = AddLabel(t->node(), "Text", Place::Fill(16, 0, 16, 0), style::kDisplayFont, 40,
                        style::TitleBlue());
        text->SetWrap(false);
        text->SetBestFit(true, 36, 40);
        auto* b = t->node()->AddComponent<Button>();
        // The handler outlives this function, so it copies p and daily instead of referring to the
        // local variables.
        b->onClick.Add([p, daily] { p->ShowPage(daily); });
        t->node()->AddComponent<AFXButton>(sound, UIAFX::ui_click);
        face = t;
    };
    tab("WordsTab", -215, p->wordsTab, p->wordsTabText, false);
    tab("DailyVerseTab", 215, p->dailyTab, p->dailyTabText, true);

    p->page = AddNode(card, "DailyStreakPage", Place::Top({880, 480}, top));
    p->streakText =
        AddLabel(p->page, "StreakText", Place::TopStrip(56, 0), style::kDisplayFont, 44, style::TitleBlue());
    p->streakText->SetWrap(false);
    p->streakText->SetBestFit(true, 36, 44);
    p->monthText =
        AddLabel(p->page, "MonthText", Place::TopStrip(50, 62), style::kBodyFont, 40, style::BodyText());
    // Centres the seven columns: the first stands at -330, the fourth at 0 and the last at 330.
    const float gridLeft = -kCellW * 3;
    for (int c = 0; c < 7; ++c) {
        Text* w = AddLabel(p->page, "Weekday", Place::Top({kCellW, 44}, 118), style::kBodyFont, 36,
                           style::BodyText().WithAlpha(0.7f));
        w->node()->SetAnchoredPosition({gridLeft + kCellW * static_cast<float>(c), -118});
        w->SetWrap(false);
        p->weekdays[static_cast<size_t>(c)] = w;
    }
    for (int i = 0; i < DailyStreakPage::kCells; ++i) {
        const float x = gridLeft + kCellW * static_cast<float>(i % 7);
        const float y = 166 + kCellH * static_cast<float>(i / 7);
        Node* cell = AddNode(p->page, ("Day_" + std::to_string(i)).c_str(), Place::Top({kCellW, kCellH}, y));
        cell->SetAnchoredPosition({x, -y});
        // A radius of 25 on a side of 50 makes a circle. The mark is added before the number so
        // that the number is drawn over it.
        RoundedRect* mark = AddCard(cell, "Mark", Place::Centre({50, 50}), style::Gold(), 25);
        mark->ClearShadow();
        p->dayMarks[static_cast<size_t>(i)] = mark;
        Text* t = AddLabel(cell, "Number", Place::Fill(), style::kBodyFont, 36, style::BodyText());
        t->SetWrap(false);
        p->dayTexts[static_cast<size_t>(i)] = t;
    }
    p->page->SetActive(false);
    return p;
}

}  // namespace wl
