#include "play/PlayGameView.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "board/Board.h"
#include "board/GameEventController.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "content/ColorConfig.h"
#include "content/GameConfig.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/BonusWordBtn.h"
#include "play/PlayGameViewController.h"
#include "services/AnalyticsSink.h"
#include "uikit/BackgroundControl.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/Layout.h"
#include "uikit/ViewProtocol.h"

namespace wl {

PlayGameView::PlayGameView(GameInfoHolder& info, LanguageService* language, ColorConfig* colors,
                           LetterLayout& layout, Views views, bool tallScreen,
                           std::function<bool()> shouldShowBannerAD, Deps deps)
    : info_(info),
      language_(language),
      colors_(colors),
      layout_(layout),
      v_(views),
      tall_(tallScreen),
      banner_(std::move(shouldShowBannerAD)),
      deps_(deps) {}

void PlayGameView::OnEnable() {
    // The view is built active and switched off at once; only its showing by the scene flow counts.
    if (deps_.scenes && deps_.scenes->presentedScene() != SceneType::GamePlay) return;
    // The install funnel's last step: the first run's first level.
    if (deps_.prefs && deps_.prefs->GetInt("IsFirstIn_Tarnwick", 0) == 2 && GameConfig::IsInstallPlay) {
        deps_.prefs->SetInt("IsFirstIn_Tarnwick", 0);
        if (deps_.analytics) deps_.analytics->LogEvent("PageGame");
    }
    if (deps_.hub) deps_.hub->EnterPlayGameView();
    buttonCanResponse = true;
    if (deps_.scenes) deps_.scenes->IsLevelCompletedSetToFalse();
}

void PlayGameView::OnDisable() {
    if (deps_.scenes) deps_.scenes->IsLevelCompletedSetToFalse();
}

void PlayGameView::SelectChapter() {
    if (buttonCanResponse && deps_.scenes) deps_.scenes->SwitchToSelectChapterScene();
}

void PlayGameView::BibleEnter() {
    if (!buttonCanResponse || !openBook) return;
    const auto& level = info_.currentLevel();
    if (!level) {
        LogWarning("book button: no level in play, so no book to show");
        return;
    }
    openBook(std::string(LevelData::SectionKey(level->LevelName)));
}

void PlayGameView::GameCompleted() {
    if (deps_.scenes) deps_.scenes->SwitchToCompleteGameScene();
}

void PlayGameView::Awake() {
    if (auto* view = deps_.board ? deps_.board->view() : nullptr)
        subs_.push_back(view->onViewWillAppear.Subscribe([this] { prepareGameView(); }));
    if (auto* events = deps_.board ? deps_.board->events() : nullptr)
        subs_.push_back(events->onWordCollectCompleted.Subscribe([this] { disableButtonOnGameComplete(); }));
    subs_.push_back(layout_.OnLayoutChange.Subscribe([this](bool square) { LayoutChange(square); }));
    if (language_) subs_.push_back(language_->ChangeLanguageEvent.Subscribe([this] { SetLevelText(); }));
    // A banner coming (or the developer's banner height test) moves the panel at once.
    if (deps_.hub) {
        subs_.push_back(deps_.hub->onBannerADAboutToShow.Subscribe([this] { handleBannerAdLayout(); }));
        subs_.push_back(deps_.hub->testOnAdHeightChange.Subscribe([this] { handleBannerAdLayout(); }));
    }
}

void PlayGameView::prepareGameView() {
    SetBackgrounImage();
    LayoutLetterView();
    SetLevelText();
    handleBannerAdLayout();
    if (auto* bonus = BonusWordBtn::Instance) bonus->UpdateText();
}

void PlayGameView::SetBackgrounImage() {
    if (!v_.background || !colors_) return;
    Color c = colors_->currentSeriesColor();
    if (deps_.backdrop) {
        // The series' scene shows through; the view's background only catches touches.
        deps_.backdrop->SetBackgrounImage(info_.currentSeries, c);
        v_.background->SetGradient(Color::Clear(), Color::Clear());
        // The level number stands on the scene itself: white under a night sky.
        if (v_.LevelText)
            v_.LevelText->SetColor(deps_.backdrop->darkSky() ? Color::White() : style::TitleBlue());
    } else {
        // A soft wash of the series colour fading into white.
        v_.background->SetGradient(Color::Lerp(c, Color::White(), 0.55f),
                                   Color::Lerp(c, Color::White(), 0.9f));
    }
    // Bars around the frame in a window of another shape: a deep shade of the series colour.
    stage().SetLetterboxColor(Color::Lerp(c, Color::Black(), 0.6f));
}

void PlayGameView::LayoutLetterView() {
    const auto& level = info_.currentLevel();
    if (level && v_.letterView) v_.letterView->SetSubviewLayout(*level);
    if (v_.boardPanel && v_.letterTransform) {
        Vec2 s = v_.letterTransform->sizeDelta();
        v_.boardPanel->SetSizeDelta(s + Vec2{40, 40});
    }
}

void PlayGameView::SetLevelText() {
    if (!v_.LevelText) return;
    const auto& level = info_.currentLevel();
    if (info_.dailyLevel()) {
        // The verse of the day has no place in the progression to number.
        v_.LevelText->SetText(language_ ? language_->GetStringByKey("DailyVerse", "Today's verse")
                                        : std::string("Today's verse"));
        return;
    }
    std::string format =
        language_ ? language_->GetStringByKey("Level", "Level {0}") : std::string("Level {0}");
    std::string n = level ? std::to_string(level->order) : std::string("-");
    if (auto p = format.find("{0}"); p != std::string::npos) format.replace(p, 3, n);
    v_.LevelText->SetText(format);
}

void PlayGameView::handleBannerAdLayout() {
    if (!v_.GamePanelRect) return;
    bool banner = banner_ ? banner_() : false;
    float base = banner ? 70.0f : 10.0f;
    if (banner && deps_.bottomReserve > 0 && deps_.bannerHeight) {
        // The row of buttons stands on the banner (the coordinator lifts it by the banner's height
        // less 32.5 units); the panel stands on the row.
        base = std::max(base, (deps_.bannerHeight() - 32.5f) * 1024.0f / 1080.0f);
    }
    v_.GamePanelRect->SetAnchoredPosition({0, base + deps_.bottomReserve});
    FitPanel();
}

void PlayGameView::FitPanel() {
    if (!v_.GamePanelRect) return;
    boardScale_ = 1;
    if (deps_.bottomReserve > 0 && traySize_.y > 0) {
        // What stays above the panel: the top bar with the points, and the passage's title.
        constexpr float kViewHeight = 1820, kTopBar = 250, kTitle = 106;
        const float room = kViewHeight - kTopBar - kTitle - v_.GamePanelRect->anchoredPosition().y;
        const float rest = panelSize_.y - traySize_.y;
        boardScale_ = std::clamp((room - rest) / traySize_.y, 0.5f, 1.0f);
    }
    const float trayHeight = traySize_.y * boardScale_;
    v_.GamePanelRect->SetSizeDelta({panelSize_.x, panelSize_.y - (traySize_.y - trayHeight)});
    if (v_.letterTrayRect) v_.letterTrayRect->SetSizeDelta({traySize_.x, trayHeight});
    if (v_.boardPanel) v_.boardPanel->SetLocalScale(boardScale_);
}

void PlayGameView::LayoutChange(bool square) {
    const float k = layout_.KeySize();
    Vec2 panel{1024, 1380}, tray{1024, 1024}, grid{1024, 340};
    if (!square && tall_) {
        panel.y += k;
        tray.y += k;
    } else if (!square) {
        tray.x -= k;
        grid.x -= k;
    }
    panelSize_ = panel;
    traySize_ = tray;
    if (v_.GamePanelRect) v_.GamePanelRect->SetSizeDelta(panel);
    if (v_.letterTrayRect) v_.letterTrayRect->SetSizeDelta(tray);
    if (v_.gridLayoutRect) v_.gridLayoutRect->SetSizeDelta(grid);
    FitPanel();
}

void PlayGameView::DisableButtonFor(float delay) {
    buttonCanResponse = false;
    Invoke(delay, [this] { EnableButton(); });
}

}  // namespace wl
