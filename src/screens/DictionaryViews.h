#pragma once
// The dictionary popups: the main view (one page per target word found in the level, with page
// dots and arrows over the page scroller), the bonus-word list with its detail popup, and the
// simple one-or-two-word view. Each follows the dimmed-dialog pattern and stands on the
// coordinator's presenting stack while it is up, so the back key closes it. The meanings come from
// the word dictionary, in the language of the words shown; a word without one shows the apology.
#include <functional>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/Popups.h"

namespace wl {

class Graphic;
class PresentingStack;
class RoundedRect;
class SoundManager;
class Text;
class UIScrollView;
class UIViewAnimatableButton;
class UIViewController;
class WordDictionary;
struct SharedButtons;
class DictionaryButtonPresenter;

class DictionaryViewController : public DimmedDialog {
  public:
    static constexpr float kOneWordWidth = 947.73f, kOneWordHeight = 1015;
    static constexpr float kMultipleWordsHeight = 890;
    static constexpr double kInitMeaningDelay = 0.1;

    struct Deps {
        PresentingStack& stack;
        WordDictionary& dictionary;
        // The level's found target words in finding order.
        std::function<std::vector<std::string>()> foundWords;
        // The two-letter language of those words (the level pack's).
        std::function<std::string()> wordLanguage;
    };
    explicit DictionaryViewController(Deps deps) : DimmedDialog(&deps.stack), d_(std::move(deps)) {}

    std::vector<std::string> lookupWords;
    int curIdx = 0;
    std::vector<RoundedRect*> indicatorList;
    Color curColor, notCurColor;
    Node* previousBtn = nullptr;
    Node* nextBtn = nullptr;
    Node* operatePanel = nullptr;
    Text* CurLookupWordText = nullptr;
    UIScrollView* scrollView = nullptr;
    Node* pageViewport = nullptr;  // the scroller's node, sized to the page
    Node* indicatorRow = nullptr;
    std::function<Node*(Node* content, const std::string& text)> makePage;

    RoundedRect* curIndicator() const { return m_curIndicator; }
    void SetCurIndicator(RoundedRect* dot);
    void previousWord();
    void nextWord();
    void InitMeaning();
    void CloseView() override;
    // The text shown on the page of `word`.
    std::string MeaningTextOf(const std::string& word) const;
    // Pages of the current opening.
    int pageCount() const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void ShowPage(int index);  // title, dot and arrows for the page (ignored outside the list)
    void UpdateArrows();
    Deps d_;
    RoundedRect* m_curIndicator = nullptr;
    bool didCloseView = false;
    std::vector<Subscription> subs_;
};

class BonusDictionaryDetailViewController;

// One found bonus word in the list.
class BonusDictionaryItem : public Component {
  public:
    std::string Word;
    Text* WordText = nullptr;
};

class BonusDictionaryViewController : public DimmedDialog {
  public:
    struct Deps {
        PresentingStack& stack;
        WordDictionary& dictionary;
    };
    explicit BonusDictionaryViewController(Deps deps) : DimmedDialog(&deps.stack), d_(deps) {}

    Node* list = nullptr;  // the items' parent
    std::function<BonusDictionaryItem*(Node* list, const std::string& word)> makeItem;
    BonusDictionaryDetailViewController* detailObject = nullptr;
    std::vector<BonusDictionaryItem*> items;
    Node* emptyNote = nullptr;  // says how bonus words are found while the level has none

    void OpenDetail(const std::string& word);
    void CloseView() override;  // the shade goes in 0.3 s, then the list

  protected:
    void OnEnable() override;

  private:
    Deps d_;
};

class BonusDictionaryDetailViewController : public DimmedDialog {
  public:
    struct Deps {
        PresentingStack& stack;
        WordDictionary& dictionary;
        // The language of the bonus words (the word list's: the interface language).
        std::function<std::string()> wordLanguage;
    };
    explicit BonusDictionaryDetailViewController(Deps deps)
        : DimmedDialog(&deps.stack), d_(std::move(deps)) {}

    std::string checkingWord;
    Text* title = nullptr;
    Text* text = nullptr;
    std::function<void()> afterText;  // fits the text's scroller to the new text
    void CloseView() override;        // the shade goes in 0.3 s, then the detail

  protected:
    void OnEnable() override;

  private:
    Deps d_;
};

class SimpleDictionaryViewController : public DimmedDialog {
  public:
    static constexpr double kScrollBackOn = 0.6;
    static constexpr double kDeactivateDelay = 0.35;
    using Deps = DictionaryViewController::Deps;
    explicit SimpleDictionaryViewController(Deps deps) : DimmedDialog(&deps.stack), d_(std::move(deps)) {}

    std::vector<std::string> lookupWords;      // one or two, set before the view is opened
    std::vector<std::string> wordExplanation;  // one text per word: its meaning or the apology
    std::vector<Node*> btnAroundImages;        // the frames marking which of two words is shown
    Node* singleHeader = nullptr;
    Node* doubleHeader = nullptr;
    Text* singleWord = nullptr;
    Text* wordButtons[2] = {nullptr, nullptr};
    Text* text = nullptr;
    class ScrollRect* scroll = nullptr;
    int shownWord = 0;

    void lookupThisWord(int idx);
    void CloseView() override;

  protected:
    void OnEnable() override;

  private:
    Deps d_;
    bool didCloseView = false;
};

struct DictionaryViews {
    DictionaryViewController* main = nullptr;
    BonusDictionaryViewController* bonusList = nullptr;
    BonusDictionaryDetailViewController* bonusDetail = nullptr;
    SimpleDictionaryViewController* simple = nullptr;
    Node* playButton = nullptr;      // the play view's dictionary button
    Node* completeButton = nullptr;  // the completion view's dictionary button (slot 7)
    UIViewAnimatableButton* playButtonSlide = nullptr;
    DictionaryButtonPresenter* playButtonPresenter = nullptr;
    // The found words of the level just completed (its saves are gone by the completion view).
    std::vector<std::string> completedLevelWords;
};

struct DictionaryViewsDeps {
    PresentingStack& stack;
    WordDictionary& dictionary;
    UIViewController& coordinator;
    OptionalRef<SoundManager> sound = {};  // none: silent buttons
    std::function<std::vector<std::string>()> foundWords;
    std::function<std::string()> targetLanguage;  // the level pack's words
    std::function<std::string()> bonusLanguage;   // the word list's words
};

// Builds the popups under `popupCanvas` (inactive) and sets the coordinator's pages; adds the two
// dictionary buttons to the shared buttons' layer and gives the coordinator slot 7.
DictionaryViews BuildDictionaryViews(Node* popupCanvas, SharedButtons& shared,
                                     const DictionaryViewsDeps& deps);

// The play view's dictionary button: it slides in once the level has a found word (on entering
// the view and with each find) and out when the view is left.
class DictionaryButtonPresenter : public Component {
  public:
    DictionaryButtonPresenter(UIViewAnimatableButton* button, std::function<bool()> hasFoundWord)
        : AaBtn(button), hasFoundWord_(std::move(hasFoundWord)) {}
    UIViewAnimatableButton* AaBtn;
    void TryShowAaBtn();
    void Hide();

  private:
    std::function<bool()> hasFoundWord_;
};

}  // namespace wl
