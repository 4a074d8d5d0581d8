#pragma once
// The capsules of the found words and the hint markers: made or reused per find, restored with
// their colours when a frontier level is resumed, released when the play view shows again, and
// flown into the sun (or shrunk, on a replayed level) when a completed level is left. Also keeps
// each found or hinted word's colour and whether the board is turned.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Board;
class GameData;
class GameInfoHolder;
class GameSetting;
class GameLine;
class PrefStore;
class Random;

class LinesController : public Component, public SingleInstance<LinesController> {
  public:
    // `random` also draws the swipe colours (LineColor) for as long as this controller lives.
    // `settings`: the colour-blind palette's switch (none: the plain palette).
    LinesController(Board& board, GameData& data, GameInfoHolder& info, PrefStore& prefs, Random& random,
                    Node* linesRoot, GameSetting* settings);
    ~LinesController() override;

    // Where the completion flight happens: copies of the capsules fly on `flightLayer`, which must
    // stay shown while the play view leaves (the completion screen's layer, on any canvas), into
    // the world position `sunWorldPosition` answers when each capsule starts its spiral.
    void SetCompletion(Node* flightLayer, std::function<Vec2()> sunWorldPosition) {
        flightLayer_ = flightLayer;
        sunWorldPosition_ = std::move(sunWorldPosition);
    }
    void AddColor(const std::string& word, int colorIndex);
    void LoadColor();
    void WordColorClear();
    Color GetColor(const std::string& word);
    Color GetColorNoAlpha(const std::string& word, int& index);
    bool HasWordColor(const std::string& word) const;
    int WordColorOf(const std::string& word) const;  // -1 when none
    void Creat(const std::string& word);
    void Hint(const std::string& word, int colorIndex);
    void RevealLastMatchedWord();
    GameLine* GetLine();
    void LoseLine();
    void Complete();
    void RearrangeLetter() { SetRotated(!isRotated()); }
    const std::vector<GameLine*>& lines() const { return LineList; }

    bool isRotated() const { return _isRotated; }
    void SetRotated(bool on);

    std::vector<std::pair<std::string, int>> WordColor;
    float SunScale = 0;  // how much the sun grows per arriving capsule
    Event<bool> OnLineMoveOver;

  protected:
    void Awake() override;

  private:
    bool IsFrontier();
    Board& board_;
    GameData& data_;
    GameInfoHolder& info_;
    PrefStore& prefs_;
    Random& random_;
    GameSetting* settings_;
    Node* linesRoot_;
    Node* flightLayer_ = nullptr;
    std::function<Vec2()> sunWorldPosition_;
    // Flights may outlive this controller; their arrivals reach it only while it lives.
    std::shared_ptr<LinesController*> self_ = std::make_shared<LinesController*>(this);
    std::vector<GameLine*> LineList;
    std::vector<std::pair<std::string, GameLine*>> HintLineDic;
    std::vector<GameLine*> GLinePoor;
    std::vector<Subscription> subs_;
    bool _isRotated = false;
};

}  // namespace wl
