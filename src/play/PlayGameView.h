#pragma once
// The play view's own behaviour: prepares the screen each time it is shown (background, passage,
// level title, banner offset), resizes the board panels to the grid's shape, and blocks its own
// navigation buttons while a guide is shown or the level is finishing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class AnalyticsSink;
class Board;
class ColorConfig;
class GUIEventHandler;
class PrefStore;
class SceneNavigator;
class GameInfoHolder;
class BackgroundControl;
class LanguageService;
class LetterGridLayout;
class LetterLayout;
class RoundedRect;
class Text;

// What the play view reaches beyond the board (any of it may be absent in tests).
struct PlayViewDeps {
    SceneNavigator* scenes = nullptr;
    GUIEventHandler* hub = nullptr;
    AnalyticsSink* analytics = nullptr;
    PrefStore* prefs = nullptr;
    // The row of shared power-up buttons under the board, in the view's units: the panel stands
    // on it, and the board shrinks as far as the top bar needs (0: nothing under the board).
    float bottomReserve = 0;
    // The banner's height in the shared buttons' units (1080 wide), while one shows: the row of
    // buttons rises with it, so the panel does too.
    std::function<float()> bannerHeight;
    // The shared backdrop that shows the series' scene behind the board (none: the view's own
    // gradient in the series colour).
    BackgroundControl* backdrop = nullptr;
    // The board under the view: its controller's and the level's events (none: the view hears neither).
    const Board* board = nullptr;
};

class PlayGameView : public Component {
  public:
    struct Views {
        Node* GamePanelRect = nullptr;
        Node* letterTrayRect = nullptr;
        Node* gridLayoutRect = nullptr;
        Node* boardPanel = nullptr;  // the light panel behind the cells
        Node* letterTransform = nullptr;
        RoundedRect* background = nullptr;
        Text* LevelText = nullptr;
        LetterGridLayout* letterView = nullptr;
        // The passage's window in its card, what scrolls in it and the passage text (larger text
        // sizes grow the card and scroll what still does not fit).
        Node* passageViewport = nullptr;
        Node* passageContent = nullptr;
        Text* passageText = nullptr;
        Node* passageMoreAbove = nullptr;
        Node* passageMoreBelow = nullptr;
    };
    // The least cell side the board gives way to for a larger passage, in the view's units.
    static constexpr float kMinCellSize = 64;
    // The passage text's sizes at the usual text size: best fit between these.
    static constexpr float kPassageMinSize = 36, kPassageMaxSize = 44;
    using Deps = PlayViewDeps;
    PlayGameView(GameInfoHolder& info, LanguageService* language, ColorConfig* colors, LetterLayout& layout,
                 Views views, bool tallScreen, std::function<bool()> shouldShowBannerAD, Deps deps = {});

    void prepareGameView();
    void SetBackgrounImage();
    void LayoutLetterView();
    void SetLevelText();
    void handleBannerAdLayout();
    void LayoutChange(bool square);
    // The board's share of the panel after making room for the bottom row (1: full size).
    float boardScale() const { return boardScale_; }
    // What the passage card grew by for a larger text size, and whether the passage still overflows
    // it and scrolls (0 and false at the usual size).
    float passageGrowth() const { return passageGrowth_; }
    bool passageScrolls() const { return passageScrolls_; }
    void DisableButtonFor(float delay);
    void EnableButton() { buttonCanResponse = true; }
    void disableButtonOnGameComplete() { buttonCanResponse = false; }
    // The chapter button: to the chapter list, unless the view's buttons are held.
    void SelectChapter();
    // The book button: to the passages of the current level's book, unless the buttons are held.
    void BibleEnter();
    // Shows the passage list of a book (given by the scene flow; none: the button does nothing).
    std::function<void(const std::string&)> openBook;
    void GameCompleted();

    bool buttonCanResponse = true;

  protected:
    void Awake() override;
    void LateUpdate(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    GameInfoHolder& info_;
    LanguageService* language_;
    ColorConfig* colors_;
    LetterLayout& layout_;
    Views v_;
    bool tall_;
    std::function<bool()> banner_;
    Deps deps_;
    void FitPanel();
    // A larger text size: how far the card grows (the board giving way down to kMinCellSize) and
    // whether the passage scrolls in it.
    void FitPassage(float room, float rest, float normalScale);
    void ApplyPassageScroll(float textHeight);
    void OnTextScaleChange();
    // Scrolls the passage in its card so that the word box shows whole.
    void BringIntoView(Node* box);
    Vec2 panelSize_{1024, 1380}, traySize_{1024, 1024}, gridSize_{1024, 340};
    float boardScale_ = 1;
    float passageGrowth_ = 0;
    bool passageScrolls_ = false;
    std::vector<Subscription> subs_;
};

}  // namespace wl
