// The scene flow's lessons block: the guide controller on a canvas of its own above the popups,
// and every reaction of the board, the buttons and the chapter screen to a guide coming and
// going. Built last, once the views, the shared buttons and the economy exist.
#include <memory>

#include "board/GestureController.h"
#include "board/LetterTray.h"
#include "board/PickupLetterTextController.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ContentStores.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "play/CoinCounter.h"
#include "play/PlayGameView.h"
#include "play/PlayGameViewController.h"
#include "play/PlayScreen.h"
#include "play/PowerUpPrices.h"
#include "screens/ChapterSelectView.h"
#include "screens/ChapterSelectViewCell.h"
#include "screens/UIViewController.h"
#include "screens/WordSetBtn.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"
#include "shell/SceneFlow.h"
#include "tutorials/GuideLift.h"
#include "tutorials/GuideViewController.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

Node* CurrentSeriesButton() {
    auto* chapters = ChapterSelectView::Instance;
    auto* cell = chapters ? chapters->currentPlayingCell : nullptr;
    return cell && cell->currentPlayingSetBtn ? cell->currentPlayingSetBtn->node() : nullptr;
}

}  // namespace

void SceneFlow::BuildGuides(const CoinCounter& counter) {
    ContentStores& s = stores_;
    const PowerUpButtons& buttons = economy_->buttons;
    auto target = [buttons](GuideTarget t) -> Node* {
        switch (t) {
            case GuideTarget::Shuffle:
                return buttons.shuffle;
            case GuideTarget::Hint:
                return buttons.hint;
            case GuideTarget::Fan:
                return buttons.fan;
            case GuideTarget::BonusWords:
                return buttons.bonusWords;
            case GuideTarget::CurrentSeries:
                return CurrentSeriesButton();
        }
        return nullptr;
    };
    GuideDeps deps{.prefs = *platform_.prefs,
                   .data = s.data(),
                   .info = s.info(),
                   .levels = s.levels(),
                   .chapters = s.chapters(),
                   .language = s.language(),
                   .board = &play_->board(),
                   .coins = &s.coins(),
                   .play = play_->controller(),
                   .events = events_.get(),
                   .hub = hub_.get(),
                   .popups = &coordinator_->popups(),
                   .scenes = scenes_,
                   .backKey = backKey_.get(),
                   .ads = services_.ads,
                   .target = target,
                   .createRewardVideoPanel = [this] { return economy_ ? economy_->freeCoins : nullptr; }};
    Node* canvas = Canvas("Guide", kGuideCanvasOrder);
    Node* guideCanvas = AddNode(canvas, "GuideCanvas", Place::Fill());
    guides_ = guideCanvas->AddComponent<GuideViewController>(std::move(deps));
    subs_.push_back(
        coordinator_->popups().onPopupViewClear.Subscribe([this] { guides_->OnPopupsCleared(); }));

    // What a lesson lifts above its overlay, by guide id.
    const PlayGameNodes& v = play_->nodes();
    Node* bonusSlot = buttons.bonusWords ? buttons.bonusWords->parent() : nullptr;
    auto lifted = [buttons, bonusSlot](const std::string& type) -> Node* {
        if (type == guide::kShuffle) return buttons.shuffle;
        if (type == guide::kHint) return buttons.hint;
        if (type == guide::kFan) return buttons.fan;
        if (type == guide::kFirstFoundBonusWord) return bonusSlot;
        if (type == guide::kFirstCompleteOneScript) return CurrentSeriesButton();
        return nullptr;
    };
    // The first level's lesson keeps the board in sight: letters, capsules, the swipe and the
    // picked letters stay above its shade until its closing page comes.
    const std::vector<std::pair<Node*, int>> board = {{v.linesRoot, kGuideLiftOrder},
                                                      {v.selectionLine, kGuideLiftOrder},
                                                      {v.letterTransform, kGuideLiftLettersOrder},
                                                      {v.pickupTray, kGuideLiftOrder}};
    PickupLetterTextController* pickup =
        v.pickupTray ? v.pickupTray->parent()->GetComponent<PickupLetterTextController>() : nullptr;
    PlayGameView* playView = play_->view();
    HintPriceObject* hintPrice = buttons.hintPrice;
    FanPriceObject* fanPrice = buttons.fanPrice;

    // What was lifted is lowered again, even if the screen has recycled its cells since.
    auto raised = std::make_shared<Node*>(nullptr);
    subs_.push_back(guides_->onGuideViewPresent.Subscribe([=, this](const std::string& type) {
        AnnounceWhenShown(guides_->currentGuide(), announcer_);
        coordinator_->buttonCanResponse = false;
        playView->buttonCanResponse = false;
        *raised = lifted(type);
        LiftAboveGuide(*raised);
        if (type == guide::kFirstEnterGame1) {
            for (auto [n, order] : board) LiftAboveGuide(n, order);
        } else if (type == guide::kFirstEnterGame2) {
            // The closing page is a card over the board: the board goes back under the guide.
            for (auto [n, order] : board) LowerBelowGuide(n);
        } else if (!guide::IsFirstGame(type)) {
            if (auto* handler = play_->board().letters()) handler->onGuideViewPresent(type);
            if (pickup) pickup->ResetPickupWord();
            // The board takes no swipes while a lesson other than the first level's shows.
            play_->board().SetBlocked(true);
        }
        if (hintPrice) hintPrice->GuideFree(type);
        if (fanPrice) fanPrice->GuideFree(type);
    }));
    subs_.push_back(guides_->onGuideViewDismiss.Subscribe([=, this](const std::string& type) {
        // The first page's buttons stay blocked: its closing page follows.
        if (type != guide::kFirstEnterGame1) {
            coordinator_->buttonCanResponse = true;
            playView->buttonCanResponse = true;
        }
        LowerBelowGuide(*raised);
        *raised = nullptr;
        if (type == guide::kFirstEnterGame2) {
            for (auto [n, order] : board) LowerBelowGuide(n);
        } else if (!guide::IsFirstGame(type)) {
            play_->board().SetBlocked(false);
        }
        if (hintPrice) hintPrice->OriginalPrice(type);
        if (fanPrice) fanPrice->OriginalPrice(type);
    }));
    subs_.push_back(scenes_->onPresentingSceneChange.Subscribe(
        [this](SceneType, SceneType) { guides_->OnPresentedSceneChange(); }));

    // The coin counter offers the free coins while a video is ready.
    if (Node* coins = counter.node) {
        if (Graphic* pill = coins->graphic()) pill->SetRaycastTarget(true);
        auto* button = coins->GetComponent<Button>();
        if (!button) button = coins->AddComponent<Button>();
        button->onClick.Add([this] {
            if (coordinator_->buttonCanResponse) guides_->ShowRewardVideoPanel();
        });
    }
}

}  // namespace wl
