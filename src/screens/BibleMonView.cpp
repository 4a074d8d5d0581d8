#include "screens/BibleMonView.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

namespace wl {

namespace {

// The books' shades, in turn down the list.
Color BookShade(size_t i) {
    static const char* kShades[] = {"4B8FE2", "3DA35D", "F29E4C", "8E7CC3", "16B0A8", "E8583A"};
    return Color::Hex(kShades[i % 6]);
}

}  // namespace

BibleMonViewController::BibleMonViewController(SceneNavigator* navigator, BibleMonView* view)
    // The list draws its own sky, so the shared backdrop is left as it is.
    : ScreenController(navigator, ScreenStyle{ScreenStyle::Backdrop::Untouched, 0.1f, true, false}),
      view_(view) {
    PublishInstance();
}

void BibleMonViewController::BeforeAppear() {
    if (view_) view_->Refresh();
}

BibleMonpageItem::BibleMonpageItem(BibleMonCardNodes nodes, std::function<void(const std::string&)> openBook)
    : n_(nodes), openBook_(std::move(openBook)) {}

void BibleMonpageItem::Awake() {
    if (n_.button) click_ = n_.button->onClick.Subscribe([this] { EnterBibleSubpage(); });
}

void BibleMonpageItem::Fill(const BibleBook& book, const LevelData& levels, const std::string& rangePattern,
                            Color shade) {
    book_ = book.name;
    n_.root->SetName("Book_" + book.name);
    n_.Title->SetText(book.name);
    n_.Collect->SetText(FormatRange(rangePattern, book));
    n_.Process->SetText(FormatCount(book));
    fill_ = book.fill();
    n_.Bar.fill->SetColor(shade);
    SetBarFill(n_.Bar, fill_);
    if (n_.badge) n_.badge->SetColor(shade);
    // The newest passage collected from the book, if any.
    const bool any = book.reached > 0;
    if (any) {
        const int index = book.levels[static_cast<size_t>(book.reached - 1)];
        n_.excerpt->SetText(levels.allLevelsData[static_cast<size_t>(index)]->original);
    } else {
        n_.excerpt->SetText({});
    }
    n_.said->SetActive(any);
    if (n_.locked) n_.locked->SetActive(!any);
}

void BibleMonpageItem::EnterBibleSubpage() {
    if (openBook_ && !book_.empty()) openBook_(book_);
}

BibleMonView::BibleMonView(BibleMonViewDeps deps, BibleMonNodes nodes, CardTemplate cardTemplate)
    : MonitemRoot(nodes.itemRoot), deps_(std::move(deps)), n_(nodes), template_(std::move(cardTemplate)) {}

void BibleMonView::Refresh() {
    if (!MonitemRoot) return;
    const LevelData& levels = deps_.levels;
    const int unlock = deps_.data.UnlockLevel();
    const bool allComplete = deps_.data.AllLevelsComplete();
    const std::string pattern =
        deps_.language.GetStringByKey("CollectFromLevel", "Collect from level {0}~{1}");
    if (n_.heading) n_.heading->SetText(deps_.language.GetStringByKey("Books", "Books"));

    // The cards follow the books of the content: another translation may bring other books, or
    // another number of them, so missing cards are made and spare ones put away.
    const size_t books = levels.sectionDic.size();
    while (ItemList.size() < books) {
        BibleMonCardNodes card = template_(MonitemRoot);
        ItemList.push_back(card.root->AddComponent<BibleMonpageItem>(card, deps_.openBook));
    }
    isInited = true;
    int finished = 0;  // books whose every level is unlocked
    for (size_t i = 0; i < ItemList.size(); ++i) {
        BibleMonpageItem* item = ItemList[i];
        item->node()->SetActive(i < books);
        if (i >= books) continue;
        const SectionNode& section = levels.sectionDic[i];
        item->Fill(ReckonBook(levels, section, unlock, allComplete), levels, pattern, BookShade(i));
        if (section.endLevel < unlock) ++finished;
    }

    // The container is as tall as its cards; the first unfinished book comes two cards down.
    const float height = n_.grid ? n_.grid->preferredSize().y : 0;
    MonitemRoot->SetSizeDelta({MonitemRoot->sizeDelta().x, height});
    if (n_.scroll) n_.scroll->StopMovement();
    const float view = n_.viewport ? n_.viewport->rect().h : 0;
    const float room = std::max(0.0f, height - view);
    const float y = std::clamp(static_cast<float>(finished) * kBookCardStep - 2 * kBookCardStep, 0.0f, room);
    MonitemRoot->SetAnchoredPosition({MonitemRoot->anchoredPosition().x, y});
}

}  // namespace wl
