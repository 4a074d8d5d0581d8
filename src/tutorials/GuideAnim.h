#pragma once
// The first level's lesson: for each of the pack's first level's words in turn, a bright cut-out
// in the overlay over the word's cells, an instruction naming the word, only that word's cells
// taking touches, and a finger that swipes from its first letter to its last, over and over.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class Board;
class LanguageService;
class LetterLayout;
class LevelData;
class Node;
class Text;

class GuideAnim : public Component {
  public:
    struct Parts {
        Text* content = nullptr;      // the instruction
        Node* contentCard = nullptr;  // the card it sits on (placed above the board)
        Node* Figer = nullptr;        // the finger
        Node* LineHole = nullptr;     // the cut-out over the word (pivot at its start end)
    };
    // `board`: the board the lesson plays on (none: the lesson has no words to show).
    GuideAnim(LevelData& levels, LanguageService& language, Board* board, Parts parts);

    // How many of the first level's words this lesson has started (the lesson runs once).
    int Index = 0;
    // True once every word of the pack's first level has been guided.
    bool GuideOver() const;

    // Places the instruction card above the board.
    void SetPanel();
    // The next word: cut-out, text, touchable cells and finger. False when no word is left.
    bool Play();
    const std::string& word() const { return word_; }
    const Parts& parts() const { return p_; }

    // The cut-out's size for a word of `length` letters in direction `dir`, in cells (K = 1),
    // margin included.
    static Vec2 CalcSize(int length, int dir);
    // The cut-out's start end from the centre of the word's first cell, in cells, y up.
    static Vec2 LenOffset(int dir);

  private:
    bool SetHole();
    void SetContentText();
    void MoveFinger(Vec2 from, Vec2 to);
    LevelData& levels_;
    LanguageService& language_;
    Board* board_;
    LetterLayout* layout_;
    Parts p_;
    std::string word_;
};

}  // namespace wl
