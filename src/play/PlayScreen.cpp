/*
 * Assembles the play view on a given canvas and takes it down again. The constructor prepares the
 * layout generator, builds the node tree, creates the components around one shared Board, and
 * joins them to events of the layout, the hub, the language and the Bible store. Components find
 * each other through that Board, so this class keeps only the subscriptions, the node list and a
 * few pointers. The order of the steps matters, since later components are handed earlier ones.
 * The destructor lets go of the subscriptions first, then the nodes, then the members.
 */
#include "play/PlayScreen.h"

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "base/SystemInfoAccess.h"
#include "board/BoardKeyboard.h"
#include "board/GUILinePath.h"
#include "board/GameDataLayoutProgress.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupLetterTextController.h"
#include "board/PickupedLetterHandler.h"
#include "content/AccessWordDictionary.h"
#include "content/ColorConfig.h"
#include "content/ContentStores.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordDictionary.h"
#include "engine/Button.h"
#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "engine/PointerTrigger.h"
#include "engine/RoundedRect.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/BrilliancePointText.h"
#include "play/EncourageCtrl.h"
#include "play/FlyWordController.h"
#include "play/GameNotification.h"
#include "play/PlayAnnouncer.h"
#include "play/PlayGameView.h"
#include "play/PlayGameViewController.h"
#include "services/AdPolicy.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/KeyboardFocus.h"

namespace wl {

// The canvas and the platform's preference store must exist, since both are dereferenced at once.
// The callbacks made here capture the objects deps refers to, never deps itself: the struct may go
// once the constructor returns, but the stores must outlive the screen.
PlayScreen::PlayScreen(Node* canvas, const PlayScreenDeps& deps) : canvas_(canvas) {
    ContentStores& stores = deps.stores;
    GameData& data = stores.data();
    GameInfoHolder& info = stores.info();
    PrefStore& prefs = *canvas->stage().platform().prefs;
    const bool tall = deps.tallScreen;
    AdPolicy* ads = deps.ads;
    // Asks the policy afresh at each call and answers false when there is none. The pointer is
    // captured by value because the layout, the praise and the view get this function for use
    // after the constructor has returned.
    auto banner = [ads] { return ads && ads->ShouldShowBannerAD(); };

    layout_ = std::make_unique<LetterLayout>(deps.random);
    progress_ = std::make_unique<GameDataLayoutProgress>(data, info, prefs);
    layout_->SetProgress(progress_.get());
    layout_->SetTallScreen(tall);
    layout_->SetLanguage(stores.language().CurrentLanguage());
    layout_->SetWordLanguage(static_cast<int>(stores.bible().WordLanguage()));
    layout_->SetBannerPolicy(banner);
    // The verse of the day is laid out from its date, the same for every player.
    layout_->SetSeedSource([&info]() -> std::optional<uint64_t> {
        // An empty answer means no fixed seed. The level is looked up at each call, so one screen
        // can serve a daily level and an ordinary one in turn.
        if (!info.dailyLevel()) return std::nullopt;
        return info.dailySeed();
    });

    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) scaler->Set({1024, 1920}, 0);
    nodes_ = BuildPlayGameLayout(canvas);
    const PlayGameNodes& v = nodes_;
    Node* root = v.root;

    // The board's components, each bound to the board as it is created. Creation order is
    // subscription order: the controller first, then the letter handler, the highlight lines, the
    // word bookkeeping, the gesture and its line, the tray and the passage, and the view's own
    // preparation last. What a component's Awake asks of the board is bound before it.
    board_.Bind(&deps.events);
    board_.Bind(&deps.hub);
    board_.Bind(deps.sound);
    board_.Bind(layout_.get());
    controller_ = board_.Bind(root->AddComponent<PlayGameViewController>(&deps.scenes));
    controller_->SetView(v.viewGroup, root, canvas->GetComponent<SortingOverride>());
    board_.Bind(root->AddComponent<PickupedLetterHandler>(board_, data, info, prefs, &stores.dictionary()));
    auto* lines = board_.Bind(v.linesRoot->AddComponent<LinesController>(
        board_, data, info, prefs, deps.random, v.linesRoot, &stores.settings()));
    // The capsules of a finished level fly on a layer of their own into the completion view's sun.
    Node* flight = deps.flightLayer ? deps.flightLayer : v.completeLineRoot;
    // Copied because the lambda below outlives deps. When no function was given, the capsules head
    // for the flight layer's own position.
    std::function<Vec2()> sun = deps.sunPosition;
    lines->SetCompletion(flight, [sun, flight] { return sun ? sun() : flight->position(); });
    board_.Bind(root->AddComponent<MatchedWordHandler>(board_, data, info));
    v.background->node()->AddComponent<PointerTrigger>();
    board_.Bind(v.background->node()->AddComponent<GestureController>(board_));
    board_.Bind(v.selectionLine->AddComponent<GUILinePath>(board_));
    // Enter and Space are a focused button's first, the board's otherwise.
    board_.Bind(v.letterTrayRect->AddComponent<BoardKeyboard>(board_, v.letterTransform, [] {
        return KeyboardFocus::Instance && KeyboardFocus::Instance->hasFocus();
    }));
    board_.Bind(v.letterTrayRect->AddComponent<LetterTray>(board_, data, info, stores.coins(), *layout_,
                                                           v.letterTransform, v.lineCanvasGroup));
    auto* fly = root->AddComponent<FlyWordController>(board_, v.flyLayer);
    auto* encourage = root->AddComponent<EncourageCtrl>(v.ribbon, v.encourageText,
                                                        stores.language().CurrentLanguage(), tall);
    encourage->SetShadow(v.encourageShadow);
    encourage->SetFireworks(EncourageCtrl::MakeFireworks(root));
    // The handler holds a bare component pointer, so its subscription goes into subs_, which the
    // destructor empties before the components die.
    subs_.push_back(
        layout_->OnLayoutChange.Subscribe([encourage](bool square) { encourage->SetSquareGrid(square); }));
    // The praise stands clear of the banner whenever the ad policy shows one.
    auto bannerToPraise = [encourage, banner] { encourage->SetBannerShown(banner()); };
    // The answer is asked for again at three moments: when the view is about to appear, when a
    // banner is about to show and when the ad height changes.
    subs_.push_back(controller_->onViewWillAppear.Subscribe(bannerToPraise));
    subs_.push_back(deps.hub.onBannerADAboutToShow.Subscribe(bannerToPraise));
    subs_.push_back(deps.hub.testOnAdHeightChange.Subscribe(bannerToPraise));
    LetterGridLayout::Views gv{.TitleBG = v.titleBG,
                               .TitleText = v.titleText,
                               .ContentText = v.contentText,
                               .PuzzleRoot = v.puzzleRoot,
                               .ScaledRoot = v.passageRoot};
    auto* grid = board_.Bind(v.gridLayoutRect->AddComponent<LetterGridLayout>(
        board_, data, info, stores.coins(), prefs, *layout_, &stores.colors(), gv, tall));
    // Both were created before the grid and could not take it in their constructors, so they are
    // joined to it here.
    fly->Listen(*grid, &deps.scenes);
    encourage->Listen(*grid);
    PlayGameView::Views pv{.GamePanelRect = v.gamePanel,
                           .letterTrayRect = v.letterTrayRect,
                           .gridLayoutRect = v.gridLayoutRect,
                           .boardPanel = v.boardPanel,
                           .letterTransform = v.letterTransform,
                           .background = v.background,
                           .LevelText = v.levelText,
                           .letterView = grid,
                           .passageViewport = v.passageViewport,
                           .passageContent = v.passageContent,
                           .passageText = v.contentText,
                           .passageMoreAbove = v.passageMoreAbove,
                           .passageMoreBelow = v.passageMoreBelow};
    PlayGameView::Deps vd{.scenes = &deps.scenes,
                          .hub = &deps.hub,
                          .analytics = deps.analytics,
                          .prefs = &prefs,
                          .bottomReserve = deps.bottomReserve,
                          .bannerHeight = [ads] { return ads ? ads->UIBannerAdHeight() : 0.0f; },
                          .backdrop = deps.background,
                          .board = &board_};
    view_ = root->AddComponent<PlayGameView>(info, &stores.language(), &stores.colors(), *layout_, pv, tall,
                                             banner, vd);
    if (v.bookButton) subs_.push_back(v.bookButton->onClick.Subscribe([this] { view_->BibleEnter(); }));
    v.pickupTray->parent()->AddComponent<PickupLetterTextController>(board_, v.pickupTray, v.pickupBackground,
                                                                     v.pickupText, v.pickupGroup);
    v.notice->AddComponent<GameNotification>(board_, v.noticeImage, v.noticeText, &stores.colors(),
                                             &stores.language());
    GameConfig& config = stores.config();
    // Ready is read through the reference at each call; a copied flag would keep the value it had
    // while the screen was being built.
    v.pointText->node()->AddComponent<BrilliancePointText>(data, v.pointText,
                                                           [&config] { return config.Ready; });

    // The found bonus words are read back from the store each time the view shows: the list
    // follows the level in play, never the one before.
    root->AddComponent<AccessWordDictionary>();
    // The letter handler, the word bookkeeping and the keyboard are taken from the board at this
    // point, so this step has to stay after their Bind calls.
    if (deps.announcer)
        root->AddComponent<PlayAnnouncer>(PlayAnnouncer::Deps{.announcer = *deps.announcer,
                                                              .language = &stores.language(),
                                                              .data = data,
                                                              .info = info,
                                                              .picks = board_.letters(),
                                                              .matched = board_.matched(),
                                                              .events = &deps.events,
                                                              .keyboard = board_.keyboard(),
                                                              .board = &board_,
                                                              .view = controller_,
                                                              .levelText = v.levelText});
    // The layout and the praise were each given the language once, above, so both must be told
    // when it changes. The word language comes from the Bible store and has its own event below.
    subs_.push_back(stores.language().ChangeLanguageEvent.Subscribe([this, encourage, &stores] {
        layout_->SetLanguage(stores.language().CurrentLanguage());
        encourage->OnLanguageChanged(stores.language().CurrentLanguage());
    }));
    subs_.push_back(stores.bible().ChangeBibleEvent.Subscribe(
        [this, &stores] { layout_->SetWordLanguage(static_cast<int>(stores.bible().WordLanguage())); }));
    // The finished screen starts hidden. This stays last so that no component is added under a
    // root already switched off here.
    root->SetActive(false);
}

PlayScreen::~PlayScreen() {
    // Left alone, subs_ would be destroyed only after this body, when the nodes are already gone.
    // Clearing it first keeps a language, Bible or ad event from reaching a dead component.
    subs_.clear();
    if (canvas_) {
        // Destroy leaves the node usable for the next call, and the flush then completes the
        // removal at once. The components hold references to board_ and the layout, so they must
        // be gone before those members are destroyed.
        canvas_->Destroy();
        canvas_->stage().FlushDestroyed();
    }
}

// The screen takes charge of the canvas: destroying the returned object destroys that node too, so
// the caller must not do so separately.
std::unique_ptr<PlayScreen> BuildPlayScreen(Node* canvas, const PlayScreenDeps& deps) {
    return std::make_unique<PlayScreen>(canvas, deps);
}

}  // namespace wl
