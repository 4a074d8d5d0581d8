#pragma once
// The passage above the board: the level's reference as the title, the passage with the target
// words in the theme colour, a box laid exactly over each placed target word, and the coloured
// text kept in the store so a resumed frontier level shows the same state.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/SingleInstance.h"
#include "board/ObjectPoolSimple.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Board;
class ColorConfig;
class GameData;
class GameInfoHolder;
class GamePuzzleWord;
class LetterLayout;
class PlayerCoinManager;
class PrefStore;
class RoundedRect;
class Text;
class WordLevel;

class LetterGridLayout : public Component, public SingleInstance<LetterGridLayout> {
  public:
    struct Views {
        RoundedRect* TitleBG = nullptr;
        Text* TitleText = nullptr;
        Text* ContentText = nullptr;
        Node* PuzzleRoot = nullptr;  // same rect and pivot as the content text
        Node* ScaledRoot = nullptr;  // what shrinks for oblong grids on wide screens
    };
    LetterGridLayout(Board& board, GameData& data, GameInfoHolder& info, PlayerCoinManager& coins,
                     PrefStore& prefs, LetterLayout& layout, ColorConfig* colors, Views views,
                     bool tallScreen);
    ~LetterGridLayout() override;

    void SetSubviewLayout(const WordLevel& level);
    // Lays the word boxes over their words again, after the text's size or rect changed.
    void PlaceBoxes();
    std::string SetPuzzleColor(const WordLevel& level);
    void RevealLastMatchedWord();
    void UpdateContentForPuzzle(const std::string& word);
    void UpdateContentForHint(const std::string& word);
    void OnNewWordMatch(const std::string& word);
    void ResetFlyState() { isFlying = false; }
    // Developer aid: picks the first unfound placed word, so the next release judges it.
    void RandomRevealOneWord();
    // The hint: marks the first unfound, unhinted word of the passage and its first letter.
    void RandomRevealOneLetter();
    void SaveHintWordPiece();
    void FetchSavedHintWord();
    GamePuzzleWord* GetGuidePuzzlePos() const;
    GamePuzzleWord* BoxOf(const std::string& word) const;
    // A corner (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of a character of the
    // content text, in its node space; (0, 0) outside the text.
    Vec2 GetPosAtText(int charIndex, int posType);
    const std::string& content() const;
    const std::vector<std::pair<std::string, GamePuzzleWord*>>& boxes() const {
        return LevelPuzzle_CellDictionary;
    }

    // A new target word's letters are to fly into `box`; whoever flies them calls `landed` when
    // the last letter is in. With no subscriber the word is shown found at once.
    Event<GamePuzzleWord*, std::function<void()>> onWordFlight;
    // Raised once for every newly found target word, after its flight has started.
    Event<> onTargetWordFound;
    // Flies the hint's particle from `boxWorld` to the word's first letter and marks that letter
    // when it lands (LinesController::Hint). Unset: the letter is marked at once.
    std::function<void(Vec2 boxWorld, const std::string& word, int colorIndex)> hintParticle;
    // Scrolls the passage so that `box` shows, where the passage scrolls in its card (unset: it
    // never does).
    std::function<void(GamePuzzleWord& box)> bringIntoView;

    std::string ThemeHexStr;
    bool isLoadSaveData = false;
    bool isFlying = false;

  protected:
    void Awake() override;

  private:
    void Store();
    // Lays `box` over its word, which starts at byte `at` of the passage.
    void FitBox(GamePuzzleWord& box, size_t at);
    Board& board_;
    GameData& data_;
    GameInfoHolder& info_;
    PlayerCoinManager& coins_;
    PrefStore& prefs_;
    LetterLayout& layout_;
    ColorConfig* colors_;
    Views v_;
    bool tall_;
    Vec2 designScale_{1, 1};
    std::string passage_;     // the plain passage of the level shown
    float boxFontSize_ = 40;  // the size of the boxes' own letters at the usual text size
    std::unique_ptr<ObjectPoolSimple> objectPool_;
    std::vector<std::pair<std::string, GamePuzzleWord*>> LevelPuzzle_CellDictionary;
    std::vector<Subscription> subs_;
};

}  // namespace wl
