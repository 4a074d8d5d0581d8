/*
 * Shows the level's passage, lays a box over each target word and keeps colour marks, boxes and
 * saved state in step. SetSubviewLayout builds it all in a fixed order: plain text, boxes measured
 * on that text, coloured text, found words, then saved hints. Afterwards a found word arrives
 * through OnNewWordMatch and a hint through RandomRevealOneLetter; both change the passage markup
 * and store it. LevelPuzzle_CellDictionary keeps the boxes in the order of the level's words, and
 * the searches for a next word follow that order.
 */
#include "board/LetterGridLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/Board.h"
#include "board/Direction.h"
#include "board/GUILinePath.h"
#include "board/GameEventController.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PassageMarkup.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ColorConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/PlayerCoinManager.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/PlayGameViewController.h"
#include "services/SoundManager.h"
#include "uikit/Theme.h"

namespace wl {

namespace {

// Clamping keeps each channel to two digits, so eight digits and the terminator fill the nine
// bytes exactly. A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string HexOf(Color c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

}  // namespace

LetterGridLayout::LetterGridLayout(Board& board, GameData& data, GameInfoHolder& info,
                                   PlayerCoinManager& coins, PrefStore& prefs, LetterLayout& layout,
                                   ColorConfig* colors, Views views, bool tallScreen)
    : board_(board),
      data_(data),
      info_(info),
      coins_(coins),
      prefs_(prefs),
      layout_(layout),
      colors_(colors),
      v_(views),
      tall_(tallScreen) {
    PublishInstance();
}

LetterGridLayout::~LetterGridLayout() {
    board_.Release(this);
}

void LetterGridLayout::Awake() {
    // Every level scales from this remembered value; shrinking the current scale instead would
    // compound, 0.9 and then 0.81.
    if (v_.ScaledRoot) designScale_ = v_.ScaledRoot->localScale();
    Node* poolNode = node()->AddChild("BoxPool");
    poolNode->SetActive(false);
    std::string font = v_.ContentText ? v_.ContentText->fontPath() : std::string();
    float size = v_.ContentText ? v_.ContentText->fontSize() : 40;
    boxFontSize_ = size;
    objectPool_ = std::make_unique<ObjectPoolSimple>(
        poolNode,
        [this, font, size](Node* parent) {
            return GamePuzzleWord::MakeTemplate(parent, &board_, font, size)->node();
        },
        0);
    if (auto* handler = board_.letters())
        subs_.push_back(
            handler->onPickupNewLevelWord.Subscribe([this](const std::string& w) { OnNewWordMatch(w); }));
    if (auto* view = board_.view())
        subs_.push_back(view->handleHintEvent.Subscribe([this] { RandomRevealOneLetter(); }));
}

const std::string& LetterGridLayout::content() const {
    static const std::string empty;
    return v_.ContentText ? v_.ContentText->text() : empty;
}

void LetterGridLayout::Store() {
    prefs_.SetString(GameData::ContentWithColorSaveKey(), content());
}

// `charIndex` is matched against plainIndex, and posType 0, 1 and 2 pick top-left, top-right and
// bottom-right, any other value bottom-left. An index without a quad gives the zero vector.
Vec2 LetterGridLayout::GetPosAtText(int charIndex, int posType) {
    if (!v_.ContentText) return {};
    for (const auto& q : v_.ContentText->CharacterQuads()) {
        if (q.plainIndex != charIndex) continue;
        // corners: bottom-left, top-left, top-right, bottom-right
        switch (posType) {
            case 0:
                return q.corners[1];
            case 1:
                return q.corners[2];
            case 2:
                return q.corners[3];
            default:
                return q.corners[0];
        }
    }
    return {};
}

void LetterGridLayout::SetSubviewLayout(const WordLevel& level) {
    // While this is set, UpdateContentForPuzzle and UpdateContentForHint return at once, so
    // restoring found words and hints below does not rewrite the passage.
    isLoadSaveData = true;
    if (colors_) {
        PaintInkOnFill(v_.TitleBG, colors_->currentSeriesColor(), v_.TitleText,
                       colors_->currentSeriesTextColor());
        ThemeHexStr = HexOf(colors_->currentTextColor());
    } else {
        ThemeHexStr = "0CB0E6FF";
    }
    if (v_.TitleText) v_.TitleText->SetText(level.LevelName);
    // The boxes are measured from the characters of this text, so it has to be in place before the
    // loop below.
    if (v_.ContentText) v_.ContentText->SetText(level.original);
    passage_ = level.original;
    for (auto& [w, box] : LevelPuzzle_CellDictionary) objectPool_->Return(box->node());
    LevelPuzzle_CellDictionary.clear();
    if (v_.ScaledRoot) {
        bool shrink = !tall_ && layout_.isRect();
        v_.ScaledRoot->SetLocalScale(shrink ? designScale_ * 0.9f : designScale_);
    }
    for (const auto& word : level.puzzleItems) {
        // A word the layout did not place in the grid cannot be swiped, so it gets no box; a word
        // listed twice gets one.
        if (!layout_.BackWays().Contains(word)) continue;
        if (BoxOf(word)) continue;
        size_t at = PassageMarkup::FindWord(level.original, word);
        if (at == std::string::npos) {
            LogWarning("LetterGridLayout: target word not in the passage: " + word);
            continue;
        }
        Node* n = objectPool_->New();
        if (!n) continue;
        n->SetParent(v_.PuzzleRoot ? v_.PuzzleRoot : node(), false);
        auto* box = n->GetComponent<GamePuzzleWord>();
        box->SetContent(word, false);
        FitBox(*box, at);
        n->SetAsFirstSibling();
        LevelPuzzle_CellDictionary.emplace_back(word, box);
    }
    // Colouring goes through the boxes' words, so it follows the loop that fills the dictionary.
    if (v_.ContentText) v_.ContentText->SetText(SetPuzzleColor(level));
    // Found words come before saved hints, because FetchSavedHintWord passes over boxes already
    // revealed.
    RevealLastMatchedWord();
    if (data_.SavesBoardOf(level.order) && prefs_.HasKey(GameData::HintWordSaveKey())) FetchSavedHintWord();
    isLoadSaveData = false;
}

// `at` is a byte offset into passage_, while the text's quads are looked up by character, so both
// ends are converted. In "Un été" the word starts at byte 3 and takes 5 bytes: the first character
// is 3 and the last is 6 - 1 = 5. The box spans from the first letter's bottom-left to the last
// one's top-right.
void LetterGridLayout::FitBox(GamePuzzleWord& box, size_t at) {
    const int c = PassageMarkup::CodePointIndex(passage_, at);
    const int last = PassageMarkup::CodePointIndex(passage_, at + box.Puzzle.size()) - 1;
    box.SetSize(GetPosAtText(c, 3), GetPosAtText(last, 1));
    // A larger text size: the box's own letters (where found letters fly) match the passage's.
    if (box.WordText)
        box.WordText->SetFontSize(v_.ContentText && stage().textScale() != 1 ? v_.ContentText->usedFontSize()
                                                                             : boxFontSize_);
}

// Measures again for the text as it is laid out now. The search uses passage_, the level's
// original text, because colour marks in the shown text would shift the offsets.
void LetterGridLayout::PlaceBoxes() {
    for (auto& [word, box] : LevelPuzzle_CellDictionary) {
        const size_t at = PassageMarkup::FindWord(passage_, word);
        if (at != std::string::npos) FitBox(*box, at);
    }
}

// Gives the passage with its missing words coloured. A stored passage is preferred on a level that
// saves its board, since it also carries the whitened hint words; otherwise the marks are built
// from the boxes.
std::string LetterGridLayout::SetPuzzleColor(const WordLevel& level) {
    const bool frontier = data_.SavesBoardOf(level.order);
    const std::string key = GameData::ContentWithColorSaveKey();
    auto* matched = board_.matched();
    if (frontier && prefs_.HasKey(key)) {
        // The passage is stored when a word's letters land, after the word itself: a word found
        // just before the game stopped may still be marked as missing.
        std::string text = prefs_.GetString(key, "");
        bool changed = false;
        if (matched)
            for (const auto& word : matched->matchedLevelWord)
                if (PassageMarkup::UncolorWord(text, word)) changed = true;
        // Written back only when a found word really lost its mark.
        if (changed) prefs_.SetString(key, text);
        return text;
    }
    std::string text = level.original;
    for (const auto& [word, box] : LevelPuzzle_CellDictionary) {
        // A word already found (found lists survive on replayed levels) stays plain.
        if (matched && !matched->isNewMatchWord(word)) continue;
        PassageMarkup::ColorWord(text, word, ThemeHexStr);
    }
    prefs_.SetString(key, text);
    return text;
}

// Goes through the whole list of found words, not just the last; a word without a box is passed
// over.
void LetterGridLayout::RevealLastMatchedWord() {
    auto* matched = board_.matched();
    if (!matched) return;
    for (const auto& w : matched->matchedLevelWord)
        if (auto* box = BoxOf(w)) box->SetViewToFillLetter();
}

GamePuzzleWord* LetterGridLayout::BoxOf(const std::string& word) const {
    for (const auto& [w, box] : LevelPuzzle_CellDictionary)
        if (w == word) return box;
    return nullptr;
}

// Takes the first unfound word that has cells, in box order, and loads its letters and line path
// as if it had been swiped. The old selection is cleaned first so that no stray letters join the
// word, and isFlying then turns away further calls.
void LetterGridLayout::RandomRevealOneWord() {
    auto* matched = board_.matched();
    auto* handler = board_.letters();
    if (isFlying || !matched || !handler || matched->levelCompleted()) return;
    for (const auto& [word, box] : LevelPuzzle_CellDictionary) {
        if (!matched->isNewMatchWord(word)) continue;
        const auto* cells = board_.CellsOf(word);
        if (!cells) continue;
        handler->cleanWords();
        for (auto* cell : *cells) handler->AddWord(cell);
        if (auto* line = board_.line()) {
            line->StartPoint = cells->front()->point;
            line->EndPoint = cells->back()->point;
            line->StartLetter = cells->front();
            line->EndLetter = cells->back();
            line->Dir = Direction::getDirection(line->StartPoint, line->EndPoint);
        }
        LineColor::RegainColor();
        isFlying = true;
        return;  // only the first such box is looked at
    }
}

// Hints the first box that is not revealed, flying or already hinted. The price is checked first,
// the box is looked for next, and the hint is charged after it has been shown.
void LetterGridLayout::RandomRevealOneLetter() {
    auto* events = board_.events();
    const bool free = coins_.FreeHint;
    // With a price of 100 and a multiplier of 2, a balance of 199 fails and 200 passes; a free
    // hint skips the check.
    if (!free && data_.CoinBalance() < GameData::priceForHint() * data_.HintCostMultiply()) {
        if (events) events->FailToHint();
        return;
    }
    if (auto* sound = board_.sound()) sound->PlayAudioEffect("hint");
    GamePuzzleWord* box = nullptr;
    for (const auto& [word, b] : LevelPuzzle_CellDictionary)
        if (!b->isReveal && !b->isFlying && !b->haveHint && board_.CellsOf(word)) {
            box = b;
            break;
        }
    // Nothing left to mark: nothing is spent, and the hint does not count as used.
    if (!box) return;
    if (events) events->PlayerUseHint();
    const std::string word = box->Puzzle;
    if (bringIntoView) bringIntoView(*box);
    UpdateContentForHint(word);
    // Before the particle or the lines are called, as both take the ColorIndex the box holds after
    // its Hint.
    box->Hint();
    if (hintParticle)
        hintParticle(box->BG->node()->position(), word, box->ColorIndex);
    else if (auto* lines = board_.lines())
        lines->Hint(word, box->ColorIndex);
    coins_.PlayerUseAHint();
    // Has to follow the box's Hint, which sets the haveHint flag that the save collects.
    SaveHintWordPiece();
}

void LetterGridLayout::SaveHintWordPiece() {
    const auto& level = info_.currentLevel();
    // Like every per-level save, hints are kept for the frontier level only.
    if (!level || !data_.SavesBoardOf(level->order)) return;
    std::vector<std::string> hinted;
    // The list is built anew from the boxes, so a hinted word that has since been found drops out
    // of it.
    for (const auto& [word, box] : LevelPuzzle_CellDictionary)
        if (box->haveHint && !box->isReveal) hinted.push_back(word);
    // With nothing to list, the stored value stays as it is.
    if (hinted.empty()) return;
    prefs_.SetString(GameData::HintWordSaveKey(), GameData::arrayToString(hinted));
}

void LetterGridLayout::FetchSavedHintWord() {
    auto* lines = board_.lines();
    for (const auto& word : GameData::stringToList(prefs_.GetString(GameData::HintWordSaveKey(), ""))) {
        GamePuzzleWord* box = BoxOf(word);
        // Saved words may have been found since or may have no cells on this board; the haveHint
        // test also makes a repeated entry harmless.
        if (!box || box->isReveal || box->haveHint || !board_.CellsOf(word)) continue;
        box->Hint();
        UpdateContentForHint(word);  // suppressed while loading: the stored passage has it
        if (lines) lines->Hint(word, box->ColorIndex);
    }
}

GamePuzzleWord* LetterGridLayout::GetGuidePuzzlePos() const {
    return LevelPuzzle_CellDictionary.empty() ? nullptr : LevelPuzzle_CellDictionary.front().second;
}

// Reached from a box's SetViewToFillLetter. When the word has no mark to remove, neither the shown
// text nor the store is touched.
void LetterGridLayout::UpdateContentForPuzzle(const std::string& word) {
    if (isLoadSaveData || !v_.ContentText) return;
    std::string t = v_.ContentText->text();
    if (!PassageMarkup::UncolorWord(t, word)) return;
    v_.ContentText->SetText(t);
    // Letters may land after the completion has reset the level's saves: a finished level's
    // passage must not come back as the next level's.
    auto* matched = board_.matched();
    if (matched && matched->levelCompleted()) return;
    Store();
}

void LetterGridLayout::UpdateContentForHint(const std::string& word) {
    if (isLoadSaveData || !v_.ContentText) return;
    std::string t = v_.ContentText->text();
    // A false answer means the text did not change, so there is nothing to show or store.
    if (!PassageMarkup::WhitenWord(t, word)) return;
    v_.ContentText->SetText(t);
    Store();
}

void LetterGridLayout::OnNewWordMatch(const std::string& word) {
    GamePuzzleWord* box = BoxOf(word);
    // A passage that scrolls in its card shows the word before its letters fly there.
    if (box && bringIntoView) bringIntoView(*box);
    if (box && !onWordFlight.Empty()) {
        // The box is not marked as found here: that is left to the flight, which also gets the
        // callback that resets the fly state.
        onWordFlight(box, [this] { ResetFlyState(); });
    } else {
        // Nothing to fly to: the word is shown found at once, and a last word still completes.
        if (box) box->SetViewToFillLetter();
        auto* matched = board_.matched();
        if (matched && matched->levelCompleted())
            if (auto* events = board_.events()) events->InvokeAfterAddWordAnimation();
    }
    onTargetWordFound();
}

}  // namespace wl
