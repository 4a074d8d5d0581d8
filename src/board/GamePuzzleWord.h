#pragma once
// The box laid over one target word of the passage: hidden until the word is hinted (then a
// coloured box behind white text), faded away once the word is found. Its own word text is what
// the found letters fly to.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class Board;
class RoundedRect;
class Text;

class GamePuzzleWord : public Component {
  public:
    // The box template on `board`; the word text uses the passage's font and size.
    static GamePuzzleWord* MakeTemplate(Node* parent, Board* board, const std::string& font, float fontSize);

    void SetContent(const std::string& word, bool isCleartext);
    void SetSize(Vec2 leftDown, Vec2 rightUp);
    void Hint();
    void SetViewToFillLetter();
    void CompleteEffect();

    std::string Puzzle;
    RoundedRect* BG = nullptr;
    Text* WordText = nullptr;
    int ColorIndex = -1;
    bool isReveal = false;
    bool isFlying = false;
    bool haveHint = false;

  private:
    Board* board_ = nullptr;
};

}  // namespace wl
