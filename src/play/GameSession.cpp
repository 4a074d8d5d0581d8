/*
 * Wires the play view together and runs the loop from level to level. The constructor builds the
 * helpers, then the node tree, then the components on it, and joins them by events; Start brings
 * the view up. When a word's animation ends, CheckCompletedWord looks whether the level is done
 * and, through two timers, leads to MoveToNextLevel, which brings the view up again. The
 * components take references to the session's helpers and to the content stores, so both must
 * outlive the canvases. The remaining methods report on the board and the game's state.
 */
#include "play/GameSession.h"

#include <nlohmann/json.hpp>

#include "base/LanguageService.h"
#include "base/SystemInfoAccess.h"
#include "base/Utf8Text.h"
#include "board/GUILinePath.h"
#include "board/GameDataLayoutProgress.h"
#include "board/GameEventController.h"
#include "board/GameLine.h"
#include "board/GestureController.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupLetterTextController.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ColorConfig.h"
#include "content/ContentStores.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/WordDictionary.h"
#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "engine/PointerTrigger.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "play/BrilliancePointText.h"
#include "play/EncourageCtrl.h"
#include "play/FlyWordController.h"
#include "play/GameNotification.h"
#include "play/PlayGameView.h"
#include "play/PlayGameViewController.h"
#include "services/SoundManager.h"

namespace wl {

namespace {

// Owns the session's timers, so they end with the play view.
class SessionTimers : public Component {};

// No ad policy yet: the banner is never shown.
bool NoBanner() {
    return false;
}

}  // namespace

GameSession::GameSession(Stage& stage, ContentStores& stores, const Platform& platform)
    : stage_(stage), stores_(stores) {
    systemInfo_ = std::make_unique<SystemInfoAccess>(stage.outputWidth(), stage.outputHeight());
    // The screen's shape is read once and handed to the layout, the praise, the passage grid and
    // the view, so all four work from the same value.
    const bool tall = SystemInfoAccess::isVerticalScreen;
    GameData& data = stores.data();
    GameInfoHolder& info = stores.info();
    PrefStore& prefs = *platform.prefs;

    layout_ = std::make_unique<LetterLayout>(*platform.random);
    progress_ = std::make_unique<GameDataLayoutProgress>(data, info, prefs);
    layout_->SetProgress(progress_.get());
    layout_->SetTallScreen(tall);
    layout_->SetLanguage(stores.language().CurrentLanguage());
    layout_->SetBannerPolicy(NoBanner);
    GameSetting& settings = stores.settings();
    // The sound switch is asked through a callback that holds a reference to the settings, so the
    // stores must outlive the sound manager; no copy of the switch is kept here.
    sound_ = std::make_unique<SoundManager>(stage.resources(), *platform.audio,
                                            [&settings] { return settings.SoundOn(); });
    events_ = std::make_unique<GameEventController>();
    events_->Start(&data, &info, &stores.dictionary());

    canvas_ = stage.CreateCanvas("PlayCanvas", 0);
    if (auto* scaler = canvas_->GetComponent<CanvasScaler>()) scaler->Set({1024, 1920}, 0);
    nodes_ = BuildPlayGameLayout(canvas_);
    const PlayGameNodes& v = nodes_;
    Node* root = v.root;

    // Creation order is subscription order: highlight lines, targets, board, then the view.
    auto* controller = root->AddComponent<PlayGameViewController>();
    controller->SetView(v.viewGroup, root);
    // GameNotification::Awake subscribes to this handler only if its Instance is already set, so
    // the handler has to be added before the notice.
    root->AddComponent<PickupedLetterHandler>(data, info, prefs, &stores.dictionary());
    auto* lines =
        v.linesRoot->AddComponent<LinesController>(data, info, prefs, *platform.random, v.linesRoot);
    // Until the completion screen exists, the capsules fly over the leaving view to its sun badge.
    flightCanvas_ = stage.CreateCanvas("FlightCanvas", 1);
    if (auto* scaler = flightCanvas_->GetComponent<CanvasScaler>()) scaler->Set({1024, 1920}, 0);
    Node* flight = flightCanvas_->AddChild("CompleteLineRoot");
    flight->SetStretch();
    // PointText and Sun are siblings under the Points node, so the badge is reached through the
    // text's parent.
    Node* sun = v.pointText ? v.pointText->node()->parent()->Find("Sun") : nullptr;
    // The target is a callback, so it is worked out when it is asked for and not now; without a
    // sun it is the flight layer's own position.
    lines->SetCompletion(flight, [sun, flight] { return sun ? sun->position() : flight->position(); });
    root->AddComponent<MatchedWordHandler>(data, info);
    v.background->node()->AddComponent<PointerTrigger>();
    v.background->node()->AddComponent<GestureController>();
    v.selectionLine->AddComponent<GUILinePath>();
    v.letterTrayRect->AddComponent<LetterTray>(data, info, *layout_, v.letterTransform, v.lineCanvasGroup);
    root->AddComponent<FlyWordController>(v.flyLayer);
    auto* encourage = root->AddComponent<EncourageCtrl>(v.ribbon, v.encourageText,
                                                        stores.language().CurrentLanguage(), tall);
    encourage->SetShadow(v.encourageShadow);
    encourage->SetFireworks(EncourageCtrl::MakeFireworks(root));
    subs_.push_back(
        layout_->OnLayoutChange.Subscribe([encourage](bool square) { encourage->SetSquareGrid(square); }));
    LetterGridLayout::Views gv{v.titleBG, v.titleText, v.contentText, v.puzzleRoot, v.passageRoot};
    auto* grid = v.gridLayoutRect->AddComponent<LetterGridLayout>(data, info, prefs, *layout_,
                                                                  &stores.colors(), gv, tall);
    // The grid is made after these two components, so they can be attached to it only now.
    root->GetComponent<FlyWordController>()->Listen(*grid);
    encourage->Listen(*grid);
    PlayGameView::Views pv{v.gamePanel,       v.letterTrayRect, v.gridLayoutRect, v.boardPanel,
                           v.letterTransform, v.background,     v.levelText,      grid};
    root->AddComponent<PlayGameView>(info, &stores.language(), &stores.colors(), *layout_, pv, tall,
                                     NoBanner);
    v.pickupTray->parent()->AddComponent<PickupLetterTextController>(v.pickupTray, v.pickupBackground,
                                                                     v.pickupText, v.pickupGroup);
    v.notice->AddComponent<GameNotification>(v.noticeImage, v.noticeText, &stores.colors(),
                                             &stores.language());
    GameConfig& config = stores.config();
    v.pointText->node()->AddComponent<BrilliancePointText>(data, v.pointText,
                                                           [&config] { return config.Ready; });
    // Outside the view, so its timers outlive the exit fade that hides the view.
    driver_ = canvas_->AddChild("SessionTimers");
    driver_->AddComponent<SessionTimers>();

    subs_.push_back(events_->afterAddWordAnimation.Subscribe([this] { CheckCompletedWord(); }));
    // The layout and the praise were both given the current language during construction, so each
    // has to be told again after a change.
    subs_.push_back(stores.language().ChangeLanguageEvent.Subscribe([this, encourage, &stores] {
        layout_->SetLanguage(stores.language().CurrentLanguage());
        encourage->OnLanguageChanged(stores.language().CurrentLanguage());
    }));
    // Left inactive here; Start later calls ViewWillAppear to bring it up.
    root->SetActive(false);
}

GameSession::~GameSession() {
    // The callbacks hold this session and the raw encourage pointer, so they are dropped before
    // the canvas that carries that component goes.
    subs_.clear();
    if (canvas_) canvas_->Destroy();
    if (flightCanvas_) flightCanvas_->Destroy();
    // Flushed here because the members are destroyed only after this body ends: the components
    // that were given *layout_ must go while it still exists.
    stage_.FlushDestroyed();
}

void GameSession::Start() {
    // Until a loading screen exists, the session asks for the configuration itself.
    if (!stores_.config().Ready && !configRequested_) {
        configRequested_ = true;
        stores_.config().TryFetchConfigFileWithInit();
    }
    // A missing level is only logged; the view is still told to appear.
    if (!stores_.info().currentLevel()) LogError("GameSession: no current level to open");
    if (auto* view = PlayGameViewController::Instance) view->ViewWillAppear();
}

void GameSession::CheckCompletedWord() {
    auto* matched = MatchedWordHandler::Instance;
    // completing_ stays true from here until MoveToNextLevel, so another animation event in that
    // span cannot count the same level twice.
    if (completing_ || !matched || !matched->levelCompleted()) return;
    completing_ = true;
    if (auto* sound = SoundManager::Instance) sound->PlayAudioEffect("win");
    // Sent at once, while the finished level is still the session's current one; the selection
    // moves on about 1.1 seconds later.
    events_->LevelCompleted();
    auto* timers = driver_->GetComponent<SessionTimers>();
    // The second timer is started inside the first, so the view is told to leave at 0.5 seconds
    // and the next level opens at 1.1.
    timers->Invoke(0.5, [this, timers] {
        // The "win" moment: leave the level, then open the next one.
        if (auto* view = PlayGameViewController::Instance) view->ViewWillDisappear();
        timers->Invoke(0.6, [this] { MoveToNextLevel(); });
    });
}

void GameSession::MoveToNextLevel() {
    // Cleared so that the next level can complete in its turn. The selection moves on before the
    // view is told to appear, so the new level is already current by then.
    completing_ = false;
    ++levelsCompleted_;
    stores_.info().GoToNextLevel();
    if (auto* view = PlayGameViewController::Instance) view->ViewWillAppear();
}

bool GameSession::HasBoard() const {
    // LetterDic is static in LetterTray, so the answer follows the tray's cells and not anything
    // the session keeps.
    return !LetterTray::LetterDic.empty();
}

bool GameSession::WordSwipePath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                                std::string& error) const {
    // On either failure only error is filled; the four coordinates are left as they were.
    if (!HasBoard()) {
        error = "no board";
        return false;
    }
    const std::string up = ToUpperUtf8(word);
    for (const auto& [key, cells] : LetterTray::WordLetterDic) {
        // Both sides are upper-cased, so "cat" finds an entry "CAT". An entry without cells is
        // passed over, since front() and back() need at least one.
        if (ToUpperUtf8(key) != up || cells.empty()) continue;
        // Brings the layout up to date first, so the positions read below are not from before a
        // pending change.
        stage_.UpdateLayout();
        // The path runs from the first cell's position to the last one's; a word of one cell gives
        // the same point twice.
        Vec2 a = stage_.WorldToOutput(cells.front()->node()->position());
        Vec2 b = stage_.WorldToOutput(cells.back()->node()->position());
        x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        return true;
    }
    error = "no such word on the board: " + word;
    return false;
}

std::string GameSession::DumpStateJson() const {
    nlohmann::json j;
    GameData& data = stores_.data();
    const auto& level = stores_.info().currentLevel();
    auto* view = PlayGameViewController::Instance;
    j["view"] = view && view->shown() ? "Play" : "None";
    // Order 0 with an empty name stands for no current level.
    j["level"] = level ? level->order : 0;
    j["levelName"] = level ? level->LevelName : "";
    j["unlockLevel"] = data.UnlockLevel();
    j["coins"] = data.CoinBalance();
    j["brilliancePoint"] = data.BrilliancePoint();
    auto* matched = MatchedWordHandler::Instance;
    // Without a matched-word handler, empty lists and false take the place of its data, so these
    // keys are present either way.
    j["foundWords"] = matched ? matched->matchedLevelWord : std::vector<std::string>{};
    j["targetWords"] = matched ? matched->levelWord : std::vector<std::string>{};
    j["levelComplete"] = matched ? matched->levelCompleted() : false;
    j["levelsCompleted"] = levelsCompleted_;
    nlohmann::json board;
    board["rows"] = layout_->MaxRow();
    board["cols"] = layout_->MaxCol();
    board["KeySize"] = layout_->KeySize();
    board["LineSizeIndex"] = layout_->LineSizeIndex();
    board["layout"] = layout_->LayoutString();
    board["grid"] = layout_->GridRows();
    board["cells"] = static_cast<int>(LetterTray::LetterDic.size());
    board["turned"] = LetterTray::Instance ? LetterTray::Instance->turned() : false;
    // Made an array explicitly, so that with no capsules it is written as [] and not as null.
    nlohmann::json capsules = nlohmann::json::array();
    if (auto* lines = LinesController::Instance)
        for (auto* l : lines->lines()) capsules.push_back(l->word);
    board["capsules"] = capsules;
    j["board"] = board;
    // The one key that may be absent: it is left out when there is no grid.
    if (auto* grid = LetterGridLayout::Instance) j["passage"] = grid->content();
    // The JSON library sorts object keys by name, so the output does not follow the order of the
    // assignments above. It also needs valid UTF-8 in the strings and throws otherwise.
    return j.dump(2);
}

}  // namespace wl
