#include "play/PlayGameView.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageService.h"
#include "board/Board.h"
#include "board/GameEventController.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "content/ColorConfig.h"
#include "content/GameConfig.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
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
        // Leaving the value 2 makes the step count once: the next showing no longer matches the
        // test above.
        deps_.prefs->SetInt("IsFirstIn_Tarnwick", 0);
        if (deps_.analytics) deps_.analytics->LogEvent("PageGame");
    }
    if (deps_.hub) deps_.hub->EnterPlayGameView();
    buttonCanResponse = true;
    if (deps_.scenes) deps_.scenes->IsLevelCompletedSetToFalse();
}

// The completed mark is cleared here as well as in OnEnable, so it does not carry over from one
// showing to the next.
void PlayGameView::OnDisable() {
    if (deps_.scenes) deps_.scenes->IsLevelCompletedSetToFalse();
}

void PlayGameView::SelectChapter() {
    if (buttonCanResponse && deps_.scenes) deps_.scenes->SwitchToSelectChapterScene();
}

void PlayGameView::BibleEnter() {
    if (!buttonCanResponse || !openBook) return;
    // The level is read at the tap, not kept from the last preparation, so the book follows the
    // level in play.
    const auto& level = info_.currentLevel();
    if (!level) {
        LogWarning("book button: no level in play, so no book to show");
        return;
    }
    openBook(std::string(LevelData::SectionKey(level->LevelName)));
}

// Does not look at buttonCanResponse, unlike the button handlers: onWordCollectCompleted has
// lowered that flag by the end of a level, and a check here would block the move to the completion
// scene.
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
    subs_.push_back(stage().onTextScaleChange.Subscribe([this](float) { OnTextScaleChange(); }));
    if (v_.letterView)
        v_.letterView->bringIntoView = [this](GamePuzzleWord& box) { BringIntoView(box.node()); };
    // A banner coming (or the developer's banner height test) moves the panel at once.
    if (deps_.hub) {
        subs_.push_back(deps_.hub->onBannerADAboutToShow.Subscribe([this] { handleBannerAdLayout(); }));
        subs_.push_back(deps_.hub->testOnAdHeightChange.Subscribe([this] { handleBannerAdLayout(); }));
    }
}

void PlayGameView::prepareGameView() {
    SetBackgrounImage();
    // A larger passage sizes its card before the word boxes are laid over the text, and a new
    // showing starts at the passage's top.
    if (stage().textScale() != 1) {
        if (v_.passageContent) v_.passageContent->SetAnchoredPosition({0, 0});
        handleBannerAdLayout();
    }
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
        // Read after SetSubviewLayout, so that the panel follows the level just laid out. It is 40
        // units larger each way: a 900 by 900 letter area gets a 940 by 940 panel.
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

// Places the panel's bottom edge first and fits it afterwards, because FitPanel reads the position
// set here to work out the free height.
void PlayGameView::handleBannerAdLayout() {
    if (!v_.GamePanelRect) return;
    bool banner = banner_ ? banner_() : false;
    // The plain offsets also serve as a floor: with a button row, a banner 150 high gives (150 -
    // 32.5) * 1024 / 1080, about 111, while one 100 high gives 64 and stays at 70.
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
    // What stays above the panel: the top bar with the points, and the passage's title.
    constexpr float kViewHeight = 1820, kTopBar = 250, kTitle = 106;
    const float room = kViewHeight - kTopBar - kTitle - v_.GamePanelRect->anchoredPosition().y;
    const float rest = panelSize_.y - traySize_.y;
    if (deps_.bottomReserve > 0 && traySize_.y > 0)
        boardScale_ = std::clamp((room - rest) / traySize_.y, 0.5f, 1.0f);
    const float growth = passageGrowth_;
    const bool scrolled = passageScrolls_;
    FitPassage(room, rest, boardScale_);
    const float trayHeight = traySize_.y * boardScale_;
    v_.GamePanelRect->SetSizeDelta(
        {panelSize_.x, panelSize_.y + passageGrowth_ - (traySize_.y - trayHeight)});
    if (v_.letterTrayRect) v_.letterTrayRect->SetSizeDelta({traySize_.x, trayHeight});
    if (v_.boardPanel) v_.boardPanel->SetLocalScale(boardScale_);
    if (v_.gridLayoutRect) v_.gridLayoutRect->SetSizeDelta({gridSize_.x, gridSize_.y + passageGrowth_});
    // The word boxes lie over the text where it was: they follow a card that changed.
    if ((growth != passageGrowth_ || scrolled != passageScrolls_) && v_.letterView)
        v_.letterView->PlaceBoxes();
}

void PlayGameView::FitPassage(float room, float rest, float normalScale) {
    const float scale = stage().textScale();
    Text* text = v_.passageText;
    const auto& level = info_.currentLevel();
    float needed = 0;
    passageGrowth_ = 0;
    passageScrolls_ = false;
    if (text && scale != 1 && level && traySize_.y > 0) {
        const float least = std::ceil(kPassageMinSize * scale);
        text->SetBestFit(true, least, std::floor(kPassageMaxSize * scale));
        // The card keeps 24 units each side inside the passage area, the text 36 more and 18 from
        // the card's top and bottom.
        const float width = gridSize_.x - 2 * (24 + 36), height = gridSize_.y - 2 * 18;
        needed = text->Measure(level->original, width, least).y;
        const float k = layout_.KeySize();
        const float leastBoard =
            std::min(normalScale, k > 0 ? std::max(kMinCellSize / k, 0.5f) : normalScale);
        const float spare = room - rest - traySize_.y * leastBoard;
        passageGrowth_ = std::clamp(needed - height, 0.0f, std::max(0.0f, spare));
        boardScale_ = std::clamp((room - rest - passageGrowth_) / traySize_.y, leastBoard, normalScale);
        passageScrolls_ = needed > height + passageGrowth_ + 0.5f;
    } else if (text) {
        text->SetBestFit(true, kPassageMinSize, kPassageMaxSize);
    }
    ApplyPassageScroll(needed);
}

void PlayGameView::ApplyPassageScroll(float textHeight) {
    Node* viewport = v_.passageViewport;
    Node* content = v_.passageContent;
    if (!viewport || !content) return;
    auto* scroll = viewport->GetComponent<ScrollRect>();
    const bool was = scroll && scroll->enabled();
    if (auto* mask = viewport->GetComponent<RectMask>()) mask->SetEnabled(passageScrolls_);
    if (auto* catcher = viewport->GetComponent<Image>()) catcher->SetEnabled(passageScrolls_);
    if (scroll) {
        scroll->StopMovement();
        scroll->SetEnabled(passageScrolls_);
    }
    if (passageScrolls_) {
        // The whole passage hangs from the window's top and is dragged up through it.
        const float top = was ? std::min(content->anchoredPosition().y, textHeight) : 0;
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, textHeight});
        content->SetAnchoredPosition({0, top});
    } else if (was || content->anchorMin() != Vec2{0, 0}) {
        content->SetAnchors({0, 0}, {1, 1});
        content->SetPivot({0.5f, 0.5f});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
    }
}

void PlayGameView::BringIntoView(Node* box) {
    Node* viewport = v_.passageViewport;
    Node* content = v_.passageContent;
    if (!passageScrolls_ || !viewport || !content || !box) return;
    stage().UpdateLayout();
    float low = 0, high = 0;
    bool first = true;
    for (const Vec2& corner : box->WorldCorners()) {
        const float y = viewport->WorldToLocal(corner).y;
        low = first ? y : std::min(low, y);
        high = first ? y : std::max(high, y);
        first = false;
    }
    // How far the box must rise (or sink, below 0) to show whole, with a little of the line round it.
    constexpr float kMargin = 60;  // clear of the soft edges
    const Rect view = viewport->rect();
    float shift = 0;
    if (high + kMargin > view.yMax())
        shift = view.yMax() - high - kMargin;
    else if (low - kMargin < view.y)
        shift = view.y - low + kMargin;
    if (shift == 0) return;
    const float most = std::max(0.0f, content->sizeDelta().y - view.h);
    if (auto* scroll = viewport->GetComponent<ScrollRect>()) scroll->StopMovement();
    content->SetAnchoredPosition({0, std::clamp(content->anchoredPosition().y + shift, 0.0f, most)});
}

void PlayGameView::LateUpdate(float) {
    // The soft edges say where more of a scrolling passage lies.
    Node* content = v_.passageContent;
    const bool scrolls = passageScrolls_ && content && v_.passageViewport;
    const float at = scrolls ? content->anchoredPosition().y : 0;
    const float most = scrolls ? content->sizeDelta().y - v_.passageViewport->rect().h : 0;
    if (v_.passageMoreAbove) v_.passageMoreAbove->SetActive(scrolls && at > 1);
    if (v_.passageMoreBelow) v_.passageMoreBelow->SetActive(scrolls && at < most - 1);
}

void PlayGameView::OnTextScaleChange() {
    // Shown now: the passage, its card and the board take the new size at once; otherwise the
    // next showing lays them out.
    if (!node()->activeInHierarchy() || !info_.currentLevel()) return;
    FitPanel();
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
    gridSize_ = grid;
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
