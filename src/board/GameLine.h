#pragma once
// One translucent capsule with rounded ends circling a found word (or the round hint marker on a
// word's first letter), with the outline that flashes when the word is found and the flight into
// the sun when a level is finished for the first time.
#include <functional>
#include <string>

#include "board/Point.h"
#include "board/PutWay.h"
#include "engine/Component.h"

namespace wl {

class Board;
class LinesController;
class RoundedRect;

class GameLine : public Component {
  public:
    // The capsule template, on `board` (none: a capsule that only flies).
    static GameLine* MakeTemplate(Node* parent, Board* board);

    void Init(const std::string& word, bool isRotated);
    void RevealInit(const std::string& word, const PutWay& way);
    void Hint(const std::string& word, bool isRotated, int colorIndex);
    // A copy of this capsule under `layer`, at the same place on screen: the flight into the sun
    // outlives the play view and the next level's reuse of the capsules.
    GameLine* MakeFlightCopy(Node* layer) const;
    // Flies into the sun, whose world position is read when the spiral starts; `arrived` runs once
    // when the capsule reaches it, and the capsule removes itself when its glow has faded.
    void CompleteAnim(std::function<Vec2()> target, bool isLast, std::function<void(bool)> arrived);
    bool hasArrived() const { return arrived_; }
    Vec2 CalcSize(const std::string& word, int dir) const;
    // The colour-blind pattern of colour `index` over the capsule (none unless that palette is
    // on); the marks stay clear of the round ends. Drawn under the letters, as the capsule is.
    void ShowPattern(int index);
    // Shows the capsule in the palette in use now (after the colour-blind setting changed).
    void Recolour();
    Node* pattern() const { return pattern_; }
    int colorIndex = -1;  // the palette index the capsule shows; -1 while unused
    Vec2 LenOffset(int dir) const;

    std::string word;
    int dir = 0;
    RoundedRect* image = nullptr;
    RoundedRect* Border = nullptr;
    Vec2 BorderScale{1.08f, 1.5f};
    static inline float m_sDelay = 0, m_sDelayAdd = 0;

  private:
    void Place(Point first, int dir, bool isRotated);
    void Spiral(Vec2 target, bool isLast);
    void Arrive(bool isLast);
    // The side of a cell: the board's layout's, and for a flight copy, which has no board, its
    // source's when it was copied.
    float key() const;
    static constexpr float kDefaultKey = 184;  // a board without a layout
    LinesController* lines() const;
    Board* board_ = nullptr;
    float flightKey_ = kDefaultKey;
    void ClearPattern();
    Node* pattern_ = nullptr;
    bool hintMarker_ = false;
    bool arrived_ = false;
    std::function<void(bool)> onArrived_;
};

}  // namespace wl
