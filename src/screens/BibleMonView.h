#pragma once
// The book list: one card per book of the pack, in pack order, with the book's name, the levels
// it is collected from and how many of its passages the player has reached. A card opens that
// book's passage list. The list is scrolled so that the first unfinished book shows near the top,
// two cards above it.
#include <functional>
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "screens/BibleBook.h"
#include "screens/BibleScreenLayout.h"
#include "uikit/ViewController.h"

namespace wl {

class BibleMonView;
class GameData;
class LanguageService;
class LevelData;

class BibleMonViewController : public ScreenController, public SingleInstance<BibleMonViewController> {
  public:
    BibleMonViewController(SceneNavigator* navigator, BibleMonView* view);

  protected:
    void BeforeAppear() override;

  private:
    BibleMonView* view_;
};

class BibleMonpageItem : public Component {
  public:
    BibleMonpageItem(BibleMonCardNodes nodes, std::function<void(const std::string&)> openBook);
    void Fill(const BibleBook& book, const LevelData& levels, const std::string& rangePattern, Color shade);
    // Opens the passage list of this card's book.
    void EnterBibleSubpage();
    const BibleMonCardNodes& nodes() const { return n_; }
    const std::string& bookName() const { return book_; }
    float barFill() const { return fill_; }

  protected:
    void Awake() override;

  private:
    BibleMonCardNodes n_;
    std::function<void(const std::string&)> openBook_;
    std::string book_;
    float fill_ = 0;
    Subscription click_;
};

struct BibleMonViewDeps {
    LevelData& levels;
    GameData& data;
    LanguageService& language;
    // Sets the book of the passage list and switches there.
    std::function<void(const std::string&)> openBook;
};

class BibleMonView : public Component {
  public:
    using CardTemplate = std::function<BibleMonCardNodes(Node* parent)>;
    BibleMonView(BibleMonViewDeps deps, BibleMonNodes nodes, CardTemplate cardTemplate);

    // Makes or refills the cards and scrolls to the first unfinished book.
    void Refresh();

    Node* MonitemRoot = nullptr;
    std::vector<BibleMonpageItem*> ItemList;  // one card per book, in book order
    bool isInited = false;
    const BibleMonNodes& nodes() const { return n_; }

  private:
    BibleMonViewDeps deps_;
    BibleMonNodes n_;
    CardTemplate template_;
};

}  // namespace wl
