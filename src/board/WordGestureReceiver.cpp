/*
 * Builds the letter cell and turns pointer and key input on it into calls on the board's gesture
 * and line objects. A press marks the gesture as pressed, settles the line colour and hands over
 * the cell's point; later cells join only while that mark stands. Picking is separate: SelectWord
 * reports the cell to the board's events, and Select and Cancel merely recolour the letter. Init
 * must run for each new letter, as it resets the state left by the last one.
 */
#include "board/WordGestureReceiver.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GUILinePath.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/LetterLayout.h"
#include "board/LineColor.h"
#include "board/PickupedLetterHandler.h"
#include "content/ColorConfig.h"
#include "engine/Node.h"
#include "engine/PointerTrigger.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "play/PlayGameViewController.h"

namespace wl {

namespace {
constexpr const char* kLetterFont = "Fonts/Comfortaa-Bold";
const Color kLetterBlack = Color::Hex("2B2B3A");
}  // namespace

WordGestureReceiver* WordGestureReceiver::MakeTemplate(Node* parent, Board& board) {
    Node* cell = parent->AddChild("Cell");
    cell->SetAnchors({0, 1}, {0, 1});
    // The shape is invisible but takes the touches, while the label on top lets them through, so
    // the round area decides what counts as a hit.
    auto* hit = cell->AddComponent<RoundedRect>(Color::Clear(), 0);
    hit->SetRaycastTarget(true);
    Node* label = cell->AddChild("Letter");
    label->SetStretch();
    auto* text = label->AddComponent<Text>(kLetterFont, 100, "", kLetterBlack);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // Added before the receiver, whose Awake looks for the trigger on this same node.
    cell->AddComponent<PointerTrigger>();
    auto* r = cell->AddComponent<WordGestureReceiver>(board);
    r->letterText = text;
    r->collider_ = hit;
    return r;
}

// Subscriptions made here last as long as the component; those tied to being enabled are made in
// OnEnable and dropped in OnDisable.
void WordGestureReceiver::Awake() {
    trigger_ = node()->GetComponent<PointerTrigger>();
    if (trigger_) {
        // Only the primary touch plays: a second finger on the board is ignored.
        fixedSubs_.push_back(trigger_->onDown.Subscribe([this](const PointerEventData& e) {
            if (e.primary) TouchBegin(e.pointerId);
        }));
        fixedSubs_.push_back(trigger_->onEnter.Subscribe([this](const PointerEventData& e) {
            if (e.pressed && e.primary) TouchEnter();
        }));
        // The release of a press goes to the cell that took it.
        fixedSubs_.push_back(trigger_->onUp.Subscribe([this](const PointerEventData& e) {
            if (auto* gesture = board_.gesture(); gesture && e.primary) gesture->PointerReleased();
        }));
    }
    auto off = [this] { disableGesture = true; };
    if (auto* events = board_.events()) fixedSubs_.push_back(events->onLevelCompleted.Subscribe(off));
    if (auto* view = board_.view()) fixedSubs_.push_back(view->onViewWillDisappear.Subscribe(off));
    if (auto* handler = board_.letters())
        fixedSubs_.push_back(
            handler->onPickupNewLevelWord.Subscribe([this](const std::string& w) { ResetHintColor(w); }));
    fixedSubs_.push_back(stage().onTextScaleChange.Subscribe([this](float) { ApplyLetterSize(); }));
}

void WordGestureReceiver::OnEnable() {
    disableGesture = false;
    if (auto* events = board_.events())
        enabledSubs_.push_back(events->onWordCollectCompleted.Subscribe([this] { disableGesture = true; }));
    if (auto* gesture = board_.gesture()) {
        enabledSubs_.push_back(gesture->onPopupViewOnScreen.Subscribe([this] { disableGesture = true; }));
        enabledSubs_.push_back(gesture->onPopupViewClear.Subscribe([this] { disableGesture = false; }));
    }
}

// Cancel also takes the picked colour off, so a cell switched off during a swipe does not come
// back white.
void WordGestureReceiver::OnDisable() {
    enabledSubs_.clear();
    Cancel();
}

void WordGestureReceiver::Init(char16_t key, bool isRand) {
    isRandLetter = isRand;
    unused = false;
    HintColorIndex = -1;
    useHintColor = false;
    isMoving = false;
    character = key;
    // Side and size index used when the board has no layout.
    float k = 184;
    int sizeIndex = 1;
    if (auto* layout = board_.layout()) {
        k = layout->KeySize();
        sizeIndex = layout->LineSizeIndex();
    }
    // FontSize has seven entries, so an index outside 0 to 6 falls back to 1, which is size 110.
    if (sizeIndex < 0 || sizeIndex > 6) sizeIndex = 1;
    sizeIndex_ = sizeIndex;
    cell_ = k;
    node()->SetSizeDelta({k, k});
    // Half the side as radius makes the touch area a circle: a side of 184 gives 92.
    if (collider_) collider_->SetRadius(k * 0.5f);
    if (letterText) {
        // A shake may still be running from the previous letter. It is stopped and the letter put
        // back at rest; isMoving was cleared above, so the next Shake can start.
        stage().tweens().Kill(letterText->node());
        letterText->node()->SetAnchoredPosition(textRest_);
        // Only the label is upper-cased; character keeps the given case, which is what words are
        // built from.
        letterText->SetText(Utf16ToUtf8(std::u16string(1, ToUpperChar(key))));
        letterText->SetColor(kLetterBlack);
        ApplyLetterSize();
    }
}

// Index 1, a cell of 184 and scale 1.5 give 110 grown to 165, then capped at 0.8 of the cell,
// 147.2. The outer max keeps the table size where the cap is smaller: index 0 in a cell of 100
// stays 140, not 80. Scales up to 1 change nothing.
float WordGestureReceiver::LetterSize(int sizeIndex, float cell, float textScale) {
    const float base = static_cast<float>(FontSize[sizeIndex < 0 || sizeIndex > 6 ? 1 : sizeIndex]);
    if (textScale <= 1) return base;
    return std::max(base, std::min(base * textScale, cell * kMostLetterShare));
}

void WordGestureReceiver::ApplyLetterSize() {
    if (letterText) letterText->SetFontSize(LetterSize(sizeIndex_, cell_, stage().textScale()));
}

// Only filler letters can go grey; a letter belonging to a word is left alone and false is
// returned.
bool WordGestureReceiver::SetUnusedState() {
    if (!isRandLetter) return false;
    if (letterText) letterText->SetColor(ColorConfig::gray);
    unused = true;
    return true;
}

void WordGestureReceiver::Select() {
    if (letterText) letterText->SetColor(Color::White());
}

void WordGestureReceiver::Cancel() {
    // A grey filler returns to grey after being picked, not to black.
    if (letterText) letterText->SetColor(unused ? ColorConfig::gray : kLetterBlack);
}

void WordGestureReceiver::Shake() {
    // A second shake during the first would start from a displaced letter, so it is skipped, as it
    // is when the player wants less motion.
    if (isMoving || !letterText || stage().lessMotion()) return;
    isMoving = true;
    Node* t = letterText->node();
    DOPunchPosition(t, PunchPos, 1.0f, 5, 0, true)->SetEase(Ease::InBounce).OnComplete([this, t] {
        t->SetAnchoredPosition(textRest_);
        isMoving = false;
    });
}

void WordGestureReceiver::SelectWord() {
    if (auto* events = board_.events()) events->AddWord(this);
}

// The word itself is ignored: any new level word uses up the hint of a cell whose press applied
// it. A hinted cell not yet pressed keeps its index.
void WordGestureReceiver::ResetHintColor(const std::string&) {
    if (!useHintColor) return;
    useHintColor = false;
    HintColorIndex = -1;
}

void WordGestureReceiver::TouchBegin(int pointerId) {
    // Negative ids stand for key presses, which have no screen position to test against controls.
    if (disableGesture || (pointerId >= 0 && stage().IsPointerOverControl(pointerId))) return;
    auto* gesture = board_.gesture();
    if (gesture && gesture->disableGesture) return;
    // TouchEnter ignores cells until this is set, so without it a swipe could not grow past its
    // first cell.
    if (gesture) gesture->Pressed = true;
    auto* line = board_.line();
    // The second tap of a pair keeps the colour the first one drew.
    if (!line || !line->tapAnchor()) {
        if (HintColorIndex != -1) {
            LineColor::SetIndex(HintColorIndex);
            useHintColor = true;
        } else {
            LineColor::RegainColor();
        }
    }
    Shake();
    if (line) line->PressCell(point);
}

void WordGestureReceiver::KeyPress() {
    if (disableGesture) return;
    auto* gesture = board_.gesture();
    // TouchBegin repeats these checks, but returning here also keeps a blocked key press from
    // releasing a touch that is still held.
    if (gesture && gesture->disableGesture) return;
    // A key press is a tap: pressed and released on this cell at once, through the touch path.
    TouchBegin(-1);
    if (gesture && gesture->Pressed) gesture->PointerReleased();
}

void WordGestureReceiver::TouchEnter() {
    auto* gesture = board_.gesture();
    // A held touch that slides onto a cell without an accepted press before it does nothing.
    if (disableGesture || !gesture || !gesture->Pressed) return;
    Shake();
    if (auto* line = board_.line()) line->TouchMove(point);
}

}  // namespace wl
