/*
 * Turns the live node tree into answers for a script: pixel positions of buttons and words, and a
 * JSON snapshot of the game. Button queries settle the layout, walk each canvas recursively and
 * keep a button only when a raycast at its centre lands on it. The lookup by name and the JSON
 * dump both rest on that walk, so they agree on what can be pressed while the screen stays as it
 * is. World positions become output pixels before they leave. Views that may be null are tested
 * first, and their keys are then left out or given a neutral value.
 */
#include "app/HeadlessProbe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/BibleService.h"
#include "base/Utf8Text.h"
#include "board/GameLine.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ContentStores.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordDictionary.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/BonusWordBtn.h"
#include "play/PlayScreen.h"
#include "play/PowerUpPrices.h"
#include "screens/UIViewController.h"
#include "services/AdPolicy.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"
#include "shell/SceneFlow.h"
#include "tutorials/GuideViewController.h"
#include "uikit/KeyboardFocus.h"

namespace wl {

namespace {

// Appends to `out` the touchable buttons of n's subtree, parent before children and siblings in
// index order. An inactive node ends the walk for its whole subtree, while a node with a disabled
// button is only passed over: its children are still visited.
void Collect(const Stage& stage, Node* n, std::vector<ProbeButton>& out) {
    if (!n->activeInHierarchy()) return;
    if (auto* button = n->GetComponent<Button>();
        button && button->isActiveAndEnabled() && button->IsInteractable()) {
        // The corners are reduced to an upright box, so their order and any rotation do not
        // matter. Corners (10,40), (10,20), (50,20), (50,40) give lo (10,20), hi (50,40) and
        // centre (30,30).
        auto c = n->WorldCorners();
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Vec2 centre = (lo + hi) * 0.5f;
        // A button slid out of the frame is not on screen, even though it would take a touch there.
        const bool inFrame = centre.x >= 0 && centre.x <= Stage::kReferenceWidth && centre.y >= 0 &&
                             centre.y <= Stage::kReferenceHeight;
        Node* hit = inFrame ? stage.Raycast(centre) : nullptr;
        // The raycast may land on a node inside the button, such as its label, so a descendant
        // counts as a hit. A hit anywhere else means that something covers the centre, and the
        // button is left out.
        if (hit && hit->IsChildOf(n)) {
            Vec2 a = stage.WorldToOutput(lo), b = stage.WorldToOutput(hi);
            Vec2 pc = stage.WorldToOutput(centre);
            // If an axis runs the other way in output pixels, the difference of the corners is
            // negative; the absolute values keep width and height usable.
            out.push_back({n->name(), pc, Vec2{std::abs(b.x - a.x), std::abs(b.y - a.y)}, n});
        }
    }
    for (int i = 0; i < n->childCount(); ++i) Collect(stage, n->child(i), out);
}

// A missing text and one hidden by itself or by a parent both give the empty string, so callers
// need no null test.
std::string Shown(const Text* t) {
    return t && t->node()->activeInHierarchy() ? t->text() : std::string();
}

}  // namespace

// Coins and what they buy, as the player sees them.
void HeadlessProbe::AddEconomy(nlohmann::json& j) const {
    const AdPolicy* ads = flow_.services().ads;
    j["ad"] = ads ? ads->AdOnScreen() : "none";
    j["halfPriceSecondsLeft"] = flow_.stores().data().HalfPriceSecondsLeft();
    j["bonusWords"] = flow_.stores().dictionary().playerDiscoveredBonusWord;
    // The lesson on screen, by its guide id ("" when none).
    const GuideViewController* guides = flow_.guides();
    j["guide"] = guides && guides->currentGuide() ? guides->currentType() : std::string();
    const EconomyViews* e = flow_.economy();
    // The keys above are written in any case. Without the economy views the ones below are absent
    // rather than empty, so a reader of the JSON must test for them.
    if (!e) return;
    j["coinsShown"] = e->counter.text ? e->counter.text->text() : "";
    nlohmann::json prices;
    if (const HintPriceObject* hint = e->buttons.hintPrice) {
        const PriceLabelParts& p = hint->parts();
        // An active FreeGo wins over the price text. Only its own flag counts here, whereas Shown
        // also requires the parents to be active.
        prices["hint"] = p.FreeGo && p.FreeGo->activeSelf() ? "FREE" : Shown(p.priceText);
        prices["halfPriceLeft"] = Shown(p.countDownText);
    }
    if (const FanPriceObject* fan = e->buttons.fanPrice) {
        const PriceLabelParts& p = fan->parts();
        prices["fan"] = p.FreeGo && p.FreeGo->activeSelf() ? "FREE" : Shown(p.priceText);
    }
    // With neither a hint nor a fan price object, nothing was assigned to `prices` and it is
    // written as JSON null, not as an empty object.
    j["prices"] = prices;
    if (const BonusWordBtn* bonus = e->buttons.bonus)
        j["bonusWordCounter"] = Shown(bonus->parts().bonusWordNumberText);
}

std::vector<ProbeButton> HeadlessProbe::VisibleButtons() const {
    // Corners and raycasts depend on where the nodes lie, so the layout is brought up to date
    // before the walk.
    stage_.UpdateLayout();
    std::vector<ProbeButton> out;
    for (int i = 0; i < stage_.canvasCount(); ++i) Collect(stage_, stage_.canvas(i), out);
    return out;
}

// When several buttons share the name, the first in walk order wins. x and y are written only on
// success; on failure `error` lists the names that could have been pressed.
bool HeadlessProbe::ButtonCentre(const std::string& name, float& x, float& y, std::string& error) const {
    for (const auto& b : VisibleButtons())
        if (b.name == name) {
            x = b.centre.x;
            y = b.centre.y;
            return true;
        }
    std::string shown;
    for (const auto& b : VisibleButtons()) shown += (shown.empty() ? "" : ", ") + b.name;
    error =
        "no visible button of that name (on screen: " + (shown.empty() ? std::string("none") : shown) + ")";
    return false;
}

bool HeadlessProbe::WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                             std::string& error) const {
    auto* scenes = flow_.scenes();
    PlayScreen* play = flow_.play();
    // The play screen existing is not enough: its scene must be the presented one and its board
    // must have cells, or the positions would belong to something the player does not see.
    if (!scenes || !play || scenes->presentedScene() != SceneType::GamePlay ||
        play->board().cells().empty()) {
        error = "no board on screen";
        return false;
    }
    const std::string up = ToUpperUtf8(word);
    for (const auto& [key, cells] : play->board().wordCells()) {
        // Both sides are upper-cased, so "lamp" finds "LAMP". A word without cells is skipped
        // because front() and back() need at least one.
        if (ToUpperUtf8(key) != up || cells.empty()) continue;
        stage_.UpdateLayout();
        // Only the two ends are given, and the caller draws the straight line between them. A word
        // of one cell yields the same point twice.
        Vec2 a = stage_.WorldToOutput(cells.front()->node()->position());
        Vec2 b = stage_.WorldToOutput(cells.back()->node()->position());
        x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        return true;
    }
    error = "no such word on the board: " + word;
    return false;
}

std::string HeadlessProbe::DumpJson() const {
    nlohmann::json j;
    ContentStores& stores = flow_.stores();
    GameData& data = stores.data();
    auto* scenes = flow_.scenes();
    // Until loading is done this reads "Loading", even if the scene manager already presents a
    // scene.
    j["view"] = flow_.loadingDone() && scenes ? SceneTypeName(scenes->presentedScene()) : "Loading";
    nlohmann::json popups = nlohmann::json::array();
    if (auto* c = flow_.coordinator())
        for (Node* p : c->popups().objects()) popups.push_back(p->name());
    j["popups"] = popups;
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& b : VisibleButtons())
        buttons.push_back(
            {{"name", b.name}, {"x", b.centre.x}, {"y", b.centre.y}, {"w", b.size.x}, {"h", b.size.y}});
    j["buttons"] = buttons;
    // The button the keyboard's ring is on ("" when none).
    const KeyboardFocus* focus = flow_.keyboardFocus();
    j["keyboardFocus"] = focus && focus->focused() ? focus->focused()->node()->name() : std::string();
    j["lessMotion"] = stage_.lessMotion();
    const auto& level = stores.info().currentLevel();
    // Without a current level the order is 0 and the name empty, so both keys are present in
    // either case.
    j["level"] = level ? level->order : 0;
    j["levelName"] = level ? level->LevelName : "";
    // The verse of the day is outside the progression: a script tells it by these.
    j["daily"] = stores.info().dailyLevel();
    if (stores.info().dailyLevel()) j["date"] = stores.info().dailyDate();
    j["bible"] = std::string(BibleService::Code(stores.bible().Current()));
    j["unlockLevel"] = data.UnlockLevel();
    j["coins"] = data.CoinBalance();
    j["brilliancePoint"] = data.BrilliancePoint();
    PlayScreen* play = flow_.play();
    // Null exactly when `play` is null, which is why the `if (play)` block below uses it without a
    // test of its own.
    const Board* playBoard = play ? &play->board() : nullptr;
    auto* matched = playBoard ? playBoard->matched() : nullptr;
    j["foundWords"] = matched ? matched->matchedLevelWord : std::vector<std::string>{};
    j["targetWords"] = matched ? matched->levelWord : std::vector<std::string>{};
    j["levelComplete"] = matched ? matched->levelCompleted() : false;
    // The "board" key depends on the play screen existing, not on its scene being presented;
    // "view" tells which scene is.
    if (play) {
        const LetterLayout& layout = play->layout();
        nlohmann::json board;
        board["rows"] = layout.MaxRow();
        board["cols"] = layout.MaxCol();
        board["KeySize"] = layout.KeySize();
        board["LineSizeIndex"] = layout.LineSizeIndex();
        board["layout"] = layout.LayoutString();
        board["grid"] = layout.GridRows();
        board["cells"] = static_cast<int>(playBoard->cells().size());
        board["turned"] = playBoard->tray() ? playBoard->tray()->turned() : false;
        nlohmann::json capsules = nlohmann::json::array();
        if (auto* lines = playBoard->lines())
            for (auto* l : lines->lines()) capsules.push_back(l->word);
        board["capsules"] = capsules;
        j["board"] = board;
    }
    if (auto* grid = playBoard ? playBoard->grid() : nullptr) j["passage"] = grid->content();
    AddEconomy(j);
    // Outside text (a passage, a catalogue name) may hold bytes that are not UTF-8.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace wl
