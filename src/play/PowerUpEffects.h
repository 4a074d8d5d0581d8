#pragma once
// What the power-ups look like on the board: the hint's dot that flies from the hinted word's box
// in the passage to the word's first letter (and marks it on arrival), and the fan's gust of wind.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class Board;
class Image;
class Particles;

class HintParticle : public Component {
  public:
    // A new particle under `layer`, flying from `startWorld` to the first letter of `word` on
    // `board`, where it marks the letter.
    static HintParticle* Create(Node* layer, Board& board, Vec2 startWorld, const std::string& word,
                                int colorIndex);
    explicit HintParticle(Board& board) : board_(board) {}
    // Quadratic curve samples at t = 0.1 .. 1.0 from p0 through the control point (p2.x, p0.y).
    static std::vector<Vec2> FlightPath(Vec2 p0, Vec2 p2);
    static float FlightSeconds(Vec2 p0, Vec2 p2);

    void Hint(Vec2 startPosition, const std::string& word, int colorIndex);
    bool arrived() const { return arrived_; }

    Image* Dot = nullptr;
    Particles* BlueBoom = nullptr;

  private:
    void Arrive(const std::string& word, int colorIndex);
    Board& board_;
    bool arrived_ = false;
};

class FanEffectCtrl : public Component {
  public:
    static constexpr int kStreaks = 10;
    static constexpr float kStreakWidth = 520;
    // The effect over the board rect `parent` (streaks start at its left edge).
    static FanEffectCtrl* Create(Node* parent);
    void Play();
    int streaksFlying() const;

    Particles* particle = nullptr;

  private:
    Node* streaks_ = nullptr;
};

}  // namespace wl
