#pragma once
// The letter board: each time the play view is about to show it asks the layout generator for the
// current level's grid, builds one pooled cell per grid cell and keeps the two lookups the rest of
// the board uses (cell by position, cells by target word). Turned boards and found words' capsules
// are restored on the frontier level.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/SingleInstance.h"
#include "board/ObjectPoolSimple.h"
#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class CanvasGroup;
class GameData;
class GameInfoHolder;
class LetterLayout;
class WordGestureReceiver;

class LetterTray : public Component, public SingleInstance<LetterTray> {
  public:
    // letterTransform: parent of the cells, pivot at its centre, its top-left corner the origin.
    LetterTray(GameData& data, GameInfoHolder& info, LetterLayout& layout, Node* letterTransform,
               CanvasGroup* lineCanvasGroup);

    void LayoutLetterAtTray();
    void ReturnAllCell();
    static WordGestureReceiver* GetLetter(Point point);   // logs a missing cell
    static WordGestureReceiver* FindLetter(Point point);  // quiet form
    // Whether the word (upper case) can be traced on the board's cells along one of the eight
    // directions, whatever the case of the cells' letters.
    static bool LiesOnGrid(std::string_view upperWord);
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
    static void GuideSetState();
    bool turned() const { return turned_; }
    Node* letterTransform() const { return letterTransform_; }

    static inline std::unordered_map<Point, WordGestureReceiver*, PointHash> LetterDic;
    static inline std::map<std::string, std::vector<WordGestureReceiver*>> WordLetterDic;
    std::vector<WordGestureReceiver*> RandLetterList;
    int RandomCount = 0;
    int SaveFanCount = 0;
    std::vector<Point> FanSaveList;
    static inline int GuideIndex = 0;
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
    GameData& data_;
    GameInfoHolder& info_;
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
