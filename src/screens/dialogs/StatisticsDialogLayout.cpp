/*
 * Lays out the statistics dialog and the button that opens it. The builder creates the nodes and
 * stores pointers to the tiles' texts, the bars and the top value on the
 * StatisticsDialogController, whose Refresh later writes the real figures; the texts and sizes
 * given here are placeholders for those parts. The chart's title and end captions get a
 * LanguageText instead, as Refresh does not touch them. Positions are measured down from the top
 * of the card.
 */
#include "base/LanguageText.h"
#include "content/PlayerStatistics.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "screens/DailyStreakPage.h"
#include "screens/dialogs/StatisticsDialog.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

constexpr Vec2 kCard{960, 1600};  // room under the chart for its tabs
// Tiles are 170 high, so a step of 190 leaves 20 between them. The four rows start at 190, 380,
// 570 and 760, and the last ends at 930, above the chart's title at 956.
constexpr float kTileTop = 190, kTileStep = 190;
constexpr float kChartTop = 1060, kChartHeight = 340, kChartWidth = 840;

}  // namespace

Node* BuildStatisticsDialog(Node* popupCanvas, const StatisticsDialogDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    DialogFrame f = AddDialogFrame(popupCanvas, "StatisticsDialog", kCard, res, "Settings", "Statistics",
                                   "Statistics", "StatisticsCloseButton");
    auto* dialog =
        f.root->AddComponent<StatisticsDialogController>(deps.stack, *deps.statistics, deps.language);
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;
    // Replaces the controller's default of 360, so the best day's bar ends exactly at the top
    // line. Change the chart's height through the constant to keep the two together.
    dialog->chartHeight = kChartHeight;

    // Two columns of tiles: a number in the display font over what it counts.
    static constexpr const char* kTileNames[StatisticsDialogController::kTiles] = {
        "DaysPlayed", "CurrentStreak",   "LongestStreak", "WordsFound",
        "BonusWords", "LevelsCompleted", "TimePlayed",    "HintsUsed"};
    for (int i = 0; i < StatisticsDialogController::kTiles; ++i) {
        // Even tiles go left and odd ones right. At 410 wide and 215 off the centre, the columns
        // have 20 between them and span 840 together, the chart's width.
        const float x = i % 2 == 0 ? -215 : 215;
        // The integer division gives the row: tile 5 is in row 2, at 190 + 2 * 190 = 570.
        const float y = kTileTop + kTileStep * static_cast<float>(i / 2);
        RoundedRect* tile =
            AddCard(f.card, kTileNames[i], Place::Top({410, 170}, y), Color::Hex("EEF3FB"), 28);
        // Sets the column, which Place::Top was not given. The vertical position is repeated with
        // a minus, since anchored positions grow upwards.
        tile->node()->SetAnchoredPosition({x, -y});
        dialog->values[i] = AddLabel(tile->node(), "Value", Place::Top({390, 90}, 14), style::kDisplayFont,
                                     68, style::TitleBlue(), TextAnchor::MiddleCenter, "0");
        dialog->values[i]->SetWrap(false);
        dialog->values[i]->SetBestFit(true, 40, 68);
        dialog->labels[i] = AddLabel(tile->node(), "Label", Place::Top({390, 56}, 104), style::kBodyFont, 38,
                                     style::BodyText());
        dialog->labels[i]->SetWrap(false);
        dialog->labels[i]->SetBestFit(true, 36, 38);
        // Heard as "12 Words found": the figure, then what it counts.
        Announced(dialog->values[i]);
        Announced(dialog->labels[i]);
    }

    // Words found on each of the last 30 days, today on the right in the sun's colour.
    // The title stands clear above the top value over the chart's left edge: long titles reach it.
    Text* chartTitle =
        AddLabel(f.card, "ChartTitle", Place::Top({860, 56}, kChartTop - 104), style::kDisplayFont, 44,
                 style::TitleBlue(), TextAnchor::MiddleCenter, "Words found, last 30 days");
    chartTitle->SetBestFit(true, 36, 44);
    chartTitle->node()->AddComponent<LanguageText>("Settings", "StatsChartTitle");
    // The baseline, the top line, the top value and the bars are children of this node, so they
    // move and hide with it.
    Node* chart = AddNode(f.card, "Chart", Place::Top({kChartWidth, kChartHeight}, kChartTop));
    AddCard(chart, "Baseline", Place::At({0.5f, 0}, {kChartWidth, 4}).Pivot({0.5f, 1}), Color::Hex("B8C2D8"),
            2);
    AddCard(chart, "TopLine", Place::At({0.5f, 1}, {kChartWidth, 2}).Pivot({0.5f, 0}), Color::Hex("E3E8F2"),
            1);
    // Sits 4 above the top line and is 44 high, so it reaches up to 1012, just where the title's
    // box ends (956 + 56).
    dialog->chartTop = AddLabel(chart, "TopValue", Place::At({0, 1}, {120, 44}, {0, 4}).Pivot({0, 0}),
                                style::kBodyFont, 36, style::BodyText(), TextAnchor::LowerLeft, "1");
    constexpr int days = PlayerStatistics::kChartDays;
    for (int i = 0; i < days; ++i) {
        // The centre of the day's slot as a fraction of the chart's width. With 30 days a slot is
        // 840 / 30 = 28 wide, which leaves 10 between bars of 18, and the first centre is at 14.
        const float fx = (static_cast<float>(i) + 0.5f) / days;
        std::string name = "Day_" + std::to_string(i + 1);
        // The pivot is at the bottom, so a bar grows upwards from the baseline when Refresh
        // changes its height. It starts with the height and colour of an empty day.
        RoundedRect* bar = AddCard(chart, name.c_str(), Place::At({fx, 0}, {18, 6}).Pivot({0.5f, 0}),
                                   Color::Hex("D9DEEA"), 9);
        bar->SetShadow(Color{0, 0, 0, 0}, {0, 0}, 0);
        // Added in drawing order, oldest day first, because Refresh pairs bars with days by index.
        dialog->bars.push_back(bar);
    }
    Node* chartStart =
        AddLabel(f.card, "ChartStart", Place::Top({400, 50}, kChartTop + kChartHeight + 16).Pivot({0, 1}),
                 style::kBodyFont, 36, style::BodyText(), TextAnchor::MiddleLeft, "30 days ago")
            ->node();
    // With its pivot on the left, the caption starts at the chart's left edge; the one for today
    // has its pivot on the right and ends at the right edge.
    chartStart->SetAnchoredPosition({-kChartWidth / 2, -(kChartTop + kChartHeight + 16)});
    chartStart->AddComponent<LanguageText>("Settings", "StatsChartStart");
    Node* chartEnd =
        AddLabel(f.card, "ChartEnd", Place::Top({400, 50}, kChartTop + kChartHeight + 16).Pivot({1, 1}),
                 style::kBodyFont, 36, style::BodyText(), TextAnchor::MiddleRight, "Today")
            ->node();
    chartEnd->SetAnchoredPosition({kChartWidth / 2, -(kChartTop + kChartHeight + 16)});
    chartEnd->AddComponent<LanguageText>("Settings", "StatsChartEnd");

    // The verse of the day's streak and calendar: a page of its own in the chart's place.
    if (deps.prefs && deps.clock) {
        // The page covers the chart together with its title and captions, from 956 to 1490 on the
        // card. It needs both the stored record and a clock, so with either one absent the chart
        // stands alone.
        DailyStreakPage* page = AddDailyStreakPage(f.card, kChartTop - 104, kChartTop + kChartHeight + 90,
                                                   *deps.prefs, *deps.clock, deps.language, deps.sound);
        // Everything the page shares its place with. A new part of the chart placed directly on
        // the card, not under `chart`, has to be listed here too.
        page->chartNodes = {chartTitle->node(), chart, chartStart, chartEnd};
    }

    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, deps.sound, UIAFX::close_click);
    f.root->SetActive(false);
    return f.root;
}

Node* AddStatisticsButton(Node* parent, Node* dialog, SoundManager* sound) {
    Resources& res = parent->stage().resources();
    PillButton b =
        AddPillButton(parent, "StatisticsButton", Place::At({0, 0}, {150, 150}, {90, 90}).Pivot({0, 0}),
                      Color::Hex("4B8FE2"), {}, 64, &res, "Sprites/icons/chart");
    // The handler keeps a plain pointer, so the dialog has to live as long as the button can be
    // pressed. A press while the dialog is already active does nothing.
    b.button->onClick.Add([dialog] {
        if (!dialog->activeSelf()) dialog->SetActive(true);
    });
    b.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return b.node;
}

}  // namespace wl
