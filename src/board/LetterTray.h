#pragma once
// The letter board: each time the play view is about to show it asks the layout generator for the
// current level's grid, builds one pooled cell per grid cell and fills the board's two lookups
// (cell by position, cells by target word). Turned boards and found words' capsules
// are restored on the frontier level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "board/Board.h"
#include "board/ObjectPoolSimple.h"
#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class CanvasGroup;
class GameData;
class GameInfoHolder;
class LetterLayout;
class LevelData;
class PlayerCoinManager;
class WordGestureReceiver;

class LetterTray : public Component, public SingleInstance<LetterTray> {
  public:
    // letterTransform: parent of the cells, pivot at its centre, its top-left corner the origin.
    LetterTray(Board& board, GameData& data, GameInfoHolder& info, PlayerCoinManager& coins,
               LetterLayout& layout, Node* letterTransform, CanvasGroup* lineCanvasGroup);
    ~LetterTray() override;

    void LayoutLetterAtTray();
    void ReturnAllCell();
    // Whether the word (upper case) can be traced on the board's cells along one of the eight
    // directions, whatever the case of the cells' letters.
    bool LiesOnGrid(std::string_view upperWord) const;
    void EnterAnim();
    void ExitAnim();
    // The fan: greys up to five filler letters, which blow away as copies; saved and restored on
    // the frontier level.
    void RemoveRandLetter();
    void SaveFanWordPiece();
    void LoadFanSave();
    // The shuffle: turns the board half a turn while its letters stay upright.
    void RearrangeLetter();
    void LayoutCreated() { OnLayoutCreate(); }
    // First tutorial: only the cells of the pack's first level's next word take touches.
    void GuideSetState(const LevelData& levels);
    bool turned() const { return turned_; }
    Node* letterTransform() const { return letterTransform_; }

    // The cells by position and by target word: the board's, filled here.
    Board::CellMap& LetterDic() { return board_.cells(); }
    Board::WordCellMap& WordLetterDic() { return board_.wordCells(); }
    std::vector<WordGestureReceiver*> RandLetterList;
    int RandomCount = 0;
    int SaveFanCount = 0;
    std::vector<Point> FanSaveList;
    int GuideIndex = 0;  // the first lesson's next word
    static constexpr int kFanLetters = 5;
    Event<> OnLayoutCreate;
    // Played once per fan that passed the price check (the gust of wind).
    std::function<void()> fanEffect;
    // No filler letter is left: the fan button stays non-interactive for the rest of the visit.
    Event<> onFanUsedUp;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    WordGestureReceiver* NewCell(char16_t key, bool filler, Point p, float rotation);
    bool IsFrontier() const;
    void BlowAway(WordGestureReceiver* cell);
    Board& board_;
    GameData& data_;
    GameInfoHolder& info_;
    PlayerCoinManager& coins_;
    LetterLayout& layout_;
    Node* letterTransform_;
    CanvasGroup* lineCanvasGroup_;
    std::unique_ptr<ObjectPoolSimple> objectPool_;
    bool turned_ = false;
    Vec2 shuffleRest_{1, 1};
    bool shuffling_ = false;
    Vec2 enterRest_{1, 1};
    bool entering_ = false;
    std::vector<Subscription> subs_;
};

}  // namespace wl
