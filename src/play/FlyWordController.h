#pragma once
// Flies a found word's letters from its cells on the board into its box in the passage; the last
// letter's landing continues to the level's completion when that word was the last one.
#include <functional>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class GamePuzzleWord;
class LetterGridLayout;
class SceneNavigator;
class Text;

class FlyWordController : public Component, public SingleInstance<FlyWordController> {
  public:
    // Letters are made under `flyLayer` (drawn above the board and the passage).
    FlyWordController(Board& board, Node* flyLayer) : board_(board), flyLayer_(flyLayer) {
        PublishInstance();
    }

    void AnimationWordToCell(GamePuzzleWord* puzzleWord, std::function<void()> completion);
    // Flies the words the passage asks for, for as long as this controller lives; the scene flow
    // (if given) holds its switches while a word is in the air.
    void Listen(LetterGridLayout& passage, SceneNavigator* scenes = nullptr);
    int flying() const { return flying_; }

  private:
    Text* TakeLetter();
    Board& board_;
    Node* flyLayer_;
    std::vector<Text*> FlyTextPool;
    int flying_ = 0;
    Subscription flightSub_;
};

}  // namespace wl
