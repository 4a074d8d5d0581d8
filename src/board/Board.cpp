/*
 * Finds letter cells by grid position or by placed word, and passes a block on to the gesture
 * controller and the cells.
 */
#include "board/Board.h"

#include "board/GestureController.h"
#include "board/WordGestureReceiver.h"
#include "platform/Log.h"

namespace wl {

WordGestureReceiver* Board::FindCell(Point p) const {
    auto it = cells_.find(p);
    return it == cells_.end() ? nullptr : it->second;
}

WordGestureReceiver* Board::GetCell(Point p) const {
    auto* cell = FindCell(p);
    if (!cell) LogWarning("LetterTray: no cell at " + p.ToString());
    return cell;
}

const std::vector<WordGestureReceiver*>* Board::CellsOf(const std::string& word) const {
    auto it = wordCells_.find(word);
    // A word listed without cells counts as absent, so a non-null result holds at least one cell.
    return it == wordCells_.end() || it->second.empty() ? nullptr : &it->second;
}

void Board::SetBlocked(bool blocked) {
    if (gesture_) gesture_->disableGesture = blocked;
    for (auto& [point, cell] : cells_) cell->SetState(blocked);
}

}  // namespace wl
