#pragma once
// One letter cell of the board: its letter, grid position and look (black, white while picked,
// grey once blown away), and its touch handling: a press starts a swipe, a held touch entering
// the cell extends it. Touch is off while popups or the level's end own the screen.
#include <string>
#include <vector>

#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class Text;
class PointerTrigger;
class RoundedRect;

class WordGestureReceiver : public Component {
  public:
    static constexpr int FontSize[7] = {140, 110, 100, 87, 75, 70, 65};
    // The largest share of its cell a letter's size takes at a larger text size.
    static constexpr float kMostLetterShare = 0.8f;
    // The letter size for the size index, the cell's side and the player's text scale: the
    // table's size, grown by the scale as far as the cell allows, never below the table's.
    static float LetterSize(int sizeIndex, float cell, float textScale);

    // The cell template on `board`: a node with a circular touch area and a letter text.
    static WordGestureReceiver* MakeTemplate(Node* parent, Board& board);
    explicit WordGestureReceiver(Board& board) : board_(board) {}

    void Init(char16_t key, bool isRandLetter);
    void SetPointXY(Point p) { point = p; }
    bool SetUnusedState();
    void Select();
    void Cancel();
    void Shake();
    void SelectWord();
    // The keyboard's Enter or Space on this cell: a tap.
    void KeyPress();
    void SetState(bool state) { disableGesture = state; }
    void ResetHintColor(const std::string& word);

    char16_t character = 0;
    Point point;
    bool isRandLetter = false;
    bool unused = false;
    int HintColorIndex = -1;
    bool useHintColor = false;
    bool disableGesture = false;
    bool isMoving = false;
    Vec2 PunchPos{0, 10};
    Text* letterText = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void TouchBegin(int pointerId);
    void TouchEnter();
    Board& board_;
    PointerTrigger* trigger_ = nullptr;
    RoundedRect* collider_ = nullptr;
    void ApplyLetterSize();
    Vec2 textRest_{};
    int sizeIndex_ = 1;
    float cell_ = 184;
    std::vector<Subscription> fixedSubs_, enabledSubs_;
};

}  // namespace wl
