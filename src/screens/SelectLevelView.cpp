/*
 * Fills the level screen from the current series and animates its cells in and out. When the
 * screen is about to appear, SetView paints the banner and backdrop and has setLevelCellParent
 * bind cells to levels; onViewWillAppear then staggers the cells' entrance. Leaving runs the same
 * stagger with Disappear. Both halves share allCells, and a cell's active flag tells the cascades
 * whether the present series uses it.
 */
#include "screens/SelectLevelView.h"

#include <algorithm>
#include <string>

#include "content/ColorConfig.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/WordSeries.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "screens/LevelScreenLayout.h"
#include "screens/WordSetBtn.h"
#include "uikit/BackgroundControl.h"
#include "uikit/Theme.h"
#include "uikit/ViewController.h"

namespace wl {

namespace {
// Seconds between the starts of two neighbouring cells: the cell at index 10 starts 10 * 0.05 =
// 0.5 s in.
constexpr double kCascadeStep = 0.05;
}  // namespace

void SelectLevelView::OnCreate() {
    // Subscribed when built rather than when first started: the screen starts hidden, and its
    // first appearance must already find the grid's preparation in place.
    subs_.push_back(deps_.screen.onViewWillAppear.Subscribe([this] { SetView(); }));
    // The cascade reads the active flags that SetView sets, so it has to run after SetView; this
    // relies on handlers being called in the order they subscribed.
    subs_.push_back(deps_.screen.onViewWillAppear.Subscribe([this] { onViewWillAppear(); }));
    subs_.push_back(deps_.screen.onViewWillDisappear.Subscribe([this] { onViewWillDisappear(); }));
}

Color SelectLevelView::BannerColor(const WordSeries& series, const ColorConfig* colors) {
    return WordSetBtn::ThemeColor(series, colors);
}

void SelectLevelView::SetView() {
    const auto series = deps_.info.currentSeries;
    if (!series) {
        LogWarning("level selection shown without a current series");
        return;
    }
    if (v_.seriesNameText) v_.seriesNameText->SetText(series->name);
    if (v_.seriesNameShadow) v_.seriesNameShadow->SetText(series->name);
    const Color color = BannerColor(*series, &deps_.colors);
    deps_.background.SetBackgrounImage(series, color);
    PaintInkOnFill(v_.titleBanner, color, v_.seriesNameText, deps_.colors.currentSeriesTextColor());
    setLevelCellParent();
}

void SelectLevelView::setLevelCellParent() {
    const auto series = deps_.info.currentSeries;
    Node* parent = v_.LevelCellParent;
    if (!parent || !levelCellTemplate_) return;
    // A negative count becomes 0; otherwise the cast to size_t below would wrap to a huge index
    // and the surplus cells would stay visible.
    const int n = std::max(0, series->levels);
    // Adds only the cells still lacking, and stops when the template yields no node, since the
    // child count would then not grow and the loop would not end.
    while (parent->childCount() < n) {
        Node* cell = levelCellTemplate_(parent);
        if (!cell) break;
        cell->SetLocalScale(0);
        if (auto* c = cell->GetComponent<LevelSelectCell>()) allCells.push_back(c);
    }
    // After a series of 20 levels, one of 12 switches off the cells at indices 12 to 19.
    for (size_t i = static_cast<size_t>(n); i < allCells.size(); ++i) allCells[i]->node()->SetActive(false);
    for (int i = 0; i < n && i < static_cast<int>(allCells.size()); ++i) {
        LevelSelectCell* cell = allCells[static_cast<size_t>(i)];
        auto level = deps_.levels.LevelAt(i + series->firstLevelAtSet);
        if (!level) {
            // A series reaching past the pack: its missing levels get no button.
            LogWarning("series " + series->name + " has no level " +
                       std::to_string(i + series->firstLevelAtSet));
            cell->node()->SetActive(false);
            continue;
        }
        cell->node()->SetActive(true);
        cell->setView(level, series, i);
    }
    if (v_.gridLayout) {
        v_.gridLayout->SetEnabled(false);
        v_.gridLayout->SetEnabled(true);
        // The grid is as tall as its rows; a long series scrolls, starting at its top.
        const float gridHeight = v_.gridLayout->preferredSize().y;
        parent->SetSizeDelta({parent->sizeDelta().x, gridHeight});
        if (v_.sheet) {
            // The sheet follows the grid plus 40 units within limits: a grid of 100 gives 240, one
            // of 500 gives 540, and a long one stops at the room between the margins.
            const float room = node()->size().y - kSheetTop - kSheetBottom;
            v_.sheet->SetSizeDelta({v_.sheet->sizeDelta().x, std::clamp(gridHeight + 40, 240.0f, room)});
        }
    }
    if (v_.scroll) v_.scroll->SetVerticalNormalizedPosition(1);
}

void SelectLevelView::onViewWillAppear() {
    // An exit timer still pending would shrink a cell that has just been shown again.
    for (TimerId id : cascade_) CancelInvoke(id);
    cascade_.clear();
    for (size_t i = 0; i < allCells.size(); ++i) {
        LevelSelectCell* cell = allCells[i];
        if (!cell->node()->activeSelf()) continue;
        // Hidden until its turn (a cell the last exit did not reach is still at full size).
        cell->node()->SetLocalScale(0);
        cascade_.push_back(Invoke(static_cast<double>(i) * kCascadeStep, [cell] { cell->Appear(); }));
    }
}

void SelectLevelView::onViewWillDisappear() {
    // Entrances not yet started are dropped, or late cells would still pop in after the exit has
    // begun.
    for (TimerId id : cascade_) CancelInvoke(id);
    cascade_.clear();
    for (size_t i = 0; i < allCells.size(); ++i) {
        LevelSelectCell* cell = allCells[i];
        if (!cell->node()->activeSelf()) continue;
        cascade_.push_back(Invoke(static_cast<double>(i) * kCascadeStep, [cell] { cell->Disappear(); }));
    }
}

}  // namespace wl
