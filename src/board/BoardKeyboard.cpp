/*
 * Turns key presses from the stage into moves of a focused cell and presses on it. OnKey chooses
 * the step or the press, Move changes the focus, and PlaceRing fits it to the grid and draws the
 * ring there. The ring is made in Awake, and key handling lasts from OnEnable to OnDisable.
 */
#include "board/BoardKeyboard.h"

#include <algorithm>

#include "board/Board.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "platform/Window.h"
#include "play/PlayGameViewController.h"

namespace wl {

namespace {
const Color kRingColor = Color::Hex("162677");
}

BoardKeyboard::~BoardKeyboard() {
    board_.Release(this);
}

void BoardKeyboard::Awake() {
    ring_ = layer_->AddChild("KeyboardFocus");
    ring_->SetAnchors({0, 1}, {0, 1});
    ringLook_ = ring_->AddComponent<RoundedRect>(Color::White(), 0);
    ringLook_->SetFillCenter(false);
    ringLook_->SetRaycastTarget(false);
    ringLook_->SetColorRole(ColorRole::Line);
    ring_->SetActive(false);
}

void BoardKeyboard::OnEnable() {
    subs_.push_back(stage().onKey.Subscribe([this](int key) { OnKey(key); }));
    // A new level (or a new visit) starts with the ring put away and in the top-left corner.
    if (auto* view = board_.view())
        subs_.push_back(view->onViewWillAppear.Subscribe([this] {
            focus_ = {0, 0};
            if (ring_) ring_->SetActive(false);
        }));
}

void BoardKeyboard::OnDisable() {
    subs_.clear();
}

bool BoardKeyboard::ringShown() const {
    return ring_ && ring_->activeSelf();
}

bool BoardKeyboard::OnKey(int key) {
    // Declining here also guarantees a layout to Move, which uses it unchecked.
    if (!board_.layout() || board_.cells().empty()) return false;
    // On the turned board the grid's rows and columns run the other way on screen.
    const int s = board_.lines() && board_.lines()->isRotated() ? -1 : 1;
    switch (key) {
        case KeyCode::Up:
            // On a turned board s is -1, so Up becomes Move(0, 1): a higher row number, which lies
            // further up on screen.
            Move(0, -s);
            return true;
        case KeyCode::Down:
            Move(0, s);
            return true;
        case KeyCode::Left:
            Move(-s, 0);
            return true;
        case KeyCode::Right:
            Move(s, 0);
            return true;
        case KeyCode::Enter:
        case KeyCode::Space: {
            if (enterTaken_ && enterTaken_()) return false;
            if (!ringShown()) {
                PlaceRing();  // the first key shows where the focus is before anything is picked
                return true;
            }
            // A position without a cell is skipped, yet the key still counts as taken.
            if (auto* cell = board_.FindCell(focus_)) cell->KeyPress();
            return true;
        }
        default:
            return false;
    }
}

void BoardKeyboard::Move(int dx, int dy) {
    auto* layout = board_.layout();
    // While the ring is hidden, an arrow only reveals it: from (0, 0) the first Right shows (0,
    // 0), the second moves to (1, 0).
    if (ringShown()) {
        // The inner max keeps the upper bound from falling below 0, as std::clamp requires; with 8
        // columns, Right at x = 7 stays at 7.
        focus_.x = std::clamp(focus_.x + dx, 0, std::max(0, layout->MaxCol() - 1));
        focus_.y = std::clamp(focus_.y + dy, 0, std::max(0, layout->MaxRow() - 1));
    }
    PlaceRing();
    if (ring_) onFocusMoved(focus_);
}

void BoardKeyboard::PlaceRing() {
    auto* layout = board_.layout();
    if (!layout || !ring_) return;
    // Clamped again because Enter and a first arrow come here without passing Move's clamp.
    focus_.x = std::clamp(focus_.x, 0, std::max(0, layout->MaxCol() - 1));
    focus_.y = std::clamp(focus_.y, 0, std::max(0, layout->MaxRow() - 1));
    const float k = layout->KeySize();
    const float d = k * 0.96f;
    ring_->SetPivot({0.5f, 0.5f});
    ring_->SetSizeDelta({d, d});
    // Centre of the cell, with y negative downwards: a key size of 100 and focus (2, 1) give (250,
    // -150).
    ring_->SetAnchoredPosition({k * (focus_.x + 0.5f), -k * (focus_.y + 0.5f)});
    ringLook_->SetRadius(d * 0.5f);
    ringLook_->SetOutline(std::max(6.0f, k * 0.07f), kRingColor);
    ring_->SetActive(true);
    ring_->SetAsLastSibling();  // above the letters: it only outlines the cell
}

}  // namespace wl
