#pragma once
// Flies a found word's letters from its cells on the board into its box in the passage; the last
// letter's landing continues to the level's completion when that word was the last one.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "shell/SingleInstance.h"

namespace wl {

class GamePuzzleWord;
class Text;

class FlyWordController : public Component, public SingleInstance<FlyWordController> {
  public:
    // Letters are made under `flyLayer` (drawn above the board and the passage).
    explicit FlyWordController(Node* flyLayer) : flyLayer_(flyLayer) { PublishInstance(); }

    void AnimationWordToCell(GamePuzzleWord* puzzleWord, std::function<void()> completion);
    int flying() const { return flying_; }

  private:
    Text* TakeLetter();
    Node* flyLayer_;
    std::vector<Text*> FlyTextPool;
    int flying_ = 0;
};

}  // namespace wl
