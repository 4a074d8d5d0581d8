#pragma once
// The letters picked so far, shown upper-cased above the board on a pill in the swipe colour; a
// wrong word shakes, a word found before pulses, a new word fades out.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Board;
class CanvasGroup;
class RoundedRect;
class Text;

class PickupLetterTextController : public Component {
  public:
    PickupLetterTextController(Board& board, Node* tray, RoundedRect* background, Text* text,
                               CanvasGroup* group)
        : board_(board),
          PickupLetterTray(tray),
          textBackground(background),
          pickupLetterText(text),
          canvasGroup(group) {}

    void UpdatePickupWord(const std::string& newWord);
    void SetPickupWord(const std::string& v);
    const std::string& pickupWord() const { return _pickupWord; }
    void PickupCorrectWord();
    void PickupExistedWord();
    void PickupWrongWord();
    void ResetPickupWord() { SetPickupWord(std::string()); }
    bool shown() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StopAnimation();
    Board& board_;
    Node* PickupLetterTray;
    RoundedRect* textBackground;
    Text* pickupLetterText;
    CanvasGroup* canvasGroup;
    std::string _pickupWord;
    TimerId reset_ = 0;
    // Where the pill rests while a wrong word shakes it, to put it back if the shake is cut short.
    Vec2 shakeRest_{};
    bool shaking_ = false;
    std::vector<Subscription> subs_, enabledSubs_;
};

}  // namespace wl
