#pragma once
// The passage list of one book: the book's heading with its progress, and one card per level of
// the book with the passage and its reference. Reached passages show in full, the newest unlocked
// level's passage is marked as current, later ones are dimmed. The books button leads to the
// book list. Cards are borrowed from a pool for each visit and given back when the screen goes.
#include <functional>
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "screens/BibleBook.h"
#include "screens/BibleScreenLayout.h"
#include "uikit/ViewController.h"

namespace wl {

class BibleSubView;
class GameData;
class LanguageService;
class LevelData;
class WordLevel;

class BibleSubViewController : public ScreenController, public SingleInstance<BibleSubViewController> {
  public:
    BibleSubViewController(SceneNavigator* navigator, BibleSubView* view);

  protected:
    void BeforeAppear() override;
    void AfterDisappearFade() override;

  private:
    BibleSubView* view_;
};

class BibleSubpageItem : public Component {
  public:
    explicit BibleSubpageItem(BibleSubCardNodes nodes) : n_(nodes) {}
    void Fill(const WordLevel& level, int unlock, bool allComplete);
    const BibleSubCardNodes& nodes() const { return n_; }
    int order() const { return order_; }

  private:
    BibleSubCardNodes n_;
    int order_ = 0;
};

// Where passage cards come from and go back to; cards are never destroyed.
class BiblePool {
  public:
    using CardTemplate = std::function<BibleSubpageItem*(Node* parent)>;
    BiblePool(Node* parking, CardTemplate cardTemplate)
        : SubpageItemRoot(parking), template_(std::move(cardTemplate)) {}
    BibleSubpageItem* GetBibleSubpageItem();
    void ClearSubpageItem(BibleSubpageItem* item);
    void ClearSubpageItem(std::vector<BibleSubpageItem*>& list);

    Node* SubpageItemRoot;
    std::vector<BibleSubpageItem*> SubpageItemPool;  // idle cards, parked under SubpageItemRoot

  private:
    CardTemplate template_;
};

struct BibleSubViewDeps {
    SceneNavigator& scenes;
    LevelData& levels;
    GameData& data;
    LanguageService& language;
};

class BibleSubView : public Component {
  public:
    BibleSubView(BibleSubViewDeps deps, BibleSubNodes nodes, BiblePool::CardTemplate cardTemplate);

    // Fills the list with the passages of SectionName and scrolls to the newest unlocked one.
    void Refresh();
    // Gives every card back to the pool.
    void Clear();
    // To the book list.
    void EnterMonpage();

    std::string SectionName;  // the book to show; set by whoever opens the screen
    Node* SubpageItemRoot = nullptr;
    std::vector<BibleSubpageItem*> ItemList;  // the cards shown, in level order
    BiblePool& Pool() { return pool_; }
    const BibleSubNodes& nodes() const { return n_; }
    float barFill() const { return fill_; }

  protected:
    void Awake() override;

  private:
    void SetTexts();
    BibleSubViewDeps deps_;
    BibleSubNodes n_;
    BiblePool pool_;
    float fill_ = 0;
    Subscription books_;
};

}  // namespace wl
