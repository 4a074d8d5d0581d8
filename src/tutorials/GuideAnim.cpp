/*
 * Leads the player through the words of the first level, one swipe at a time. Each Play takes the
 * next word that has cells on the board, makes it the word the letter handler asks for, lays the
 * highlight over its cells, starts the finger along it and sets the instruction. Index counts the
 * words taken so far and word_ holds the current one, and the other steps read both, so Play must
 * set them first. SetPanel places the instruction card and depends on the board's cells, not on
 * the current word.
 */
#include "tutorials/GuideAnim.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/Direction.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/LevelData.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "play/FormatText.h"

namespace wl {

// Play moves Index on as it takes a word, so with three words this is already true while the third
// is being shown. A missing first level also counts as over.
bool GuideAnim::GuideOver() const {
    auto first = levels_.LevelAt(1);
    return !first || Index >= static_cast<int>(first->puzzleItems.size());
}

// The size is in cell sides, which SetHole scales to canvas units. Four letters eastward give 4 -
// 0.22 + 0.2 = 3.98 by 0.95; on a diagonal the width is 5.6568 - 0.62 + 0.2, about 5.24.
Vec2 GuideAnim::CalcSize(int length, int dir) {
    const float n = static_cast<float>(length);
    // A diagonal run is longer by the square root of two, its rounded ends overhang less.
    const float width = dir > 4 ? n * 1.4142f - 0.62f : n - 0.22f;
    return {width + 0.2f, 0.75f + 0.2f};
}

// The shift, in cell sides, from the first letter's centre back to the outer end of the highlight,
// against the direction of the swipe. Straight runs go back about half a cell; diagonals split
// that over both axes, as 0.35 each way is about 0.49 along the slope.
Vec2 GuideAnim::LenOffset(int dir) {
    switch (dir) {
        case Direction::East:
            return {-0.49f, -0.02f};
        case Direction::South:
            return {0, 0.5f};
        case Direction::West:
            return {0.49f, -0.02f};
        case Direction::North:
            return {0, -0.5f};
        case Direction::Southeast:
            return {-0.35f, 0.33f};
        case Direction::Northeast:
            return {-0.35f, -0.35f};
        case Direction::Southwest:
            return {0.35f, 0.35f};
        case Direction::Northwest:
            return {0.35f, -0.35f};
        default:
            return {0, 0};
    }
}

GuideAnim::GuideAnim(LevelData& levels, LanguageService& language, Board* board, Parts parts)
    : levels_(levels),
      language_(language),
      board_(board),
      layout_(board ? board->layout() : nullptr),
      p_(parts) {}

void GuideAnim::SetPanel() {
    // The instruction goes under the board, where the passage stays readable above; when the
    // screen leaves no room there, above the board.
    LetterTray* tray = board_ ? board_->tray() : nullptr;
    Node* cells = tray ? tray->letterTransform() : nullptr;
    Node* card = p_.contentCard;
    if (!cells || !card || !card->parent() || board_->cells().empty()) return;
    // Positions and sizes are read below, so pending layout has to be applied first.
    stage().UpdateLayout();
    float top = -1e9f, bottom = 1e9f;
    for (const auto& [point, cell] : board_->cells()) {
        top = std::max(top, cell->node()->position().y);
        bottom = std::min(bottom, cell->node()->position().y);
    }
    Node* parent = card->parent();
    const float scale = parent->lossyScale().y;
    const float half = card->size().y * 0.5f * scale;
    // Cell positions are centres in world space, so the key size is scaled to world units too, and
    // half of it reaches the edge of the outermost row.
    const float cell = (layout_ ? layout_->KeySize() : 100) * cells->lossyScale().y;
    const float gap = 28 * scale;
    const float floor = parent->WorldCorners()[0].y + 12 * scale;
    float y = bottom - cell * 0.5f - gap - half;
    // At scale 1, with the floor at 12, a card 200 high and cells of 100, a lowest row at 300
    // gives y = 300 - 50 - 28 - 100 = 122, and the card's lower edge at 22 fits. With the row at
    // 280 that edge is at 2, so the card goes above the top row.
    if (y - half < floor) y = top + cell * 0.5f + gap + half;
    const Vec2 local = parent->WorldToLocal({parent->position().x, y});
    card->SetLocalPosition({0, local.y});
}

// Returns false when no word is left, after withdrawing the request so that the handler no longer
// asks for one.
bool GuideAnim::Play() {
    auto first = levels_.LevelAt(1);
    const int count = first ? static_cast<int>(first->puzzleItems.size()) : 0;
    word_.clear();
    // A word the board could not place has no cells to swipe: the lesson goes on to the next.
    while (Index < count) {
        const std::string& w = first->puzzleItems[static_cast<size_t>(Index)];
        // Index moves on before the board is asked, so a skipped word uses up its number too.
        // Afterwards it is the current word's number counted from 1, which SetContentText uses in
        // its key: the first word reads "PlayGuide1".
        ++Index;
        if (LetterTray* tray = board_ ? board_->tray() : nullptr) tray->GuideSetState(levels_);
        if (board_ && board_->CellsOf(w)) {
            word_ = w;
            break;
        }
        LogWarning("GuideAnim: \"" + w + "\" is not on the board; the lesson skips it");
    }
    auto* handler = board_ ? board_->letters() : nullptr;
    if (word_.empty()) {
        if (handler) handler->RequestMatchWord.clear();
        return false;
    }
    if (handler) handler->RequestMatchWord = word_;
    SetHole();
    SetContentText();
    return true;
}

// Needs a board and a word_ that has cells on it; Play calls this only after CellsOf has found the
// word.
bool GuideAnim::SetHole() {
    const auto& cells = board_->wordCells()[word_];
    Node* start = cells.front()->node();
    Node* end = cells.back()->node();
    stage().UpdateLayout();
    const Vec2 from = start->position(), to = end->position();
    const int dir = Direction::getDirection(cells.front()->point, cells.back()->point);
    if (Node* hole = p_.LineHole; hole && hole->parent()) {
        Node* parent = hole->parent();
        // The cell side in the hole's units: the board's scale against the guide canvas's.
        const float k = (layout_ ? layout_->KeySize() : 100) * start->parent()->lossyScale().x /
                        std::max(1e-6f, parent->lossyScale().x);
        const Vec2 size = CalcSize(static_cast<int>(cells.size()), dir) * k;
        // With the pivot in the middle of the left edge, the highlight turns and extends from the
        // first letter's end, which is the point LenOffset works out.
        hole->SetPivot({0, 0.5f});
        hole->SetSizeDelta(size);
        hole->SetLocalRotation(static_cast<float>(Direction::GetDirAngle(dir, false)));
        hole->SetLocalPosition(parent->WorldToLocal(from) + LenOffset(dir) * k);
        hole->SetActive(true);
    }
    MoveFinger(from, to);
    return true;
}

void GuideAnim::SetContentText() {
    if (!p_.content) return;
    const std::string pattern = language_.GetStringByKey("PlayGuide" + std::to_string(Index), "Not Found");
    // The word as the board shows it.
    p_.content->SetText(FormatText(pattern, {ToUpperUtf8(word_)}));
}

void GuideAnim::MoveFinger(Vec2 from, Vec2 to) {
    Node* finger = p_.Figer;
    if (!finger || !finger->parent()) return;
    // The finger's tween repeats without end, so the previous word's must be stopped or both would
    // move the same node. Kill finds it by the target set below.
    stage().tweens().Kill(finger);
    Node* parent = finger->parent();
    finger->SetLocalPosition(parent->WorldToLocal(from));
    finger->SetActive(true);
    // With less motion the pointer rests where the swipe ends.
    if (stage().lessMotion()) {
        finger->SetLocalPosition(parent->WorldToLocal(to));
        return;
    }
    // Each pass takes 1.5 seconds and then jumps back to the first letter, so the finger never
    // swipes backwards.
    DOLocalMove(finger, parent->WorldToLocal(to), 1.5f)
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(finger);
}

}  // namespace wl
