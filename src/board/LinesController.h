#pragma once
// The capsules of the found words and the hint markers: made or reused per find, restored with
// their colours when a frontier level is resumed, released when the play view shows again, and
// flown into the sun (or shrunk, on a replayed level) when a completed level is left. Also keeps
// each found or hinted word's colour and whether the board is turned.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "base/SingleInstance.h"

namespace wl {

class GameData;
class GameInfoHolder;
class GameLine;
class PrefStore;

class LinesController : public Component, public SingleInstance<LinesController> {
  public:
    LinesController(GameData& data, GameInfoHolder& info, PrefStore& prefs, Node* linesRoot);

    void SetCompletion(Node* completeLineRoot, Node* sun) {
        completeLineRoot_ = completeLineRoot;
        sun_ = sun;
    }
    void AddColor(const std::string& word, int colorIndex);
    void LoadColor();
    void WordColorClear();
    Color GetColor(const std::string& word);
    Color GetColorNoAlpha(const std::string& word, int& index);
    static bool HasWordColor(const std::string& word);
    static int WordColorOf(const std::string& word);  // -1 when none
    void Creat(const std::string& word);
    void Hint(const std::string& word, int colorIndex);
    void RevealLastMatchedWord();
    GameLine* GetLine();
    void LoseLine();
    void Complete();
    void RearrangeLetter() { SetRotated(!isRotated()); }
    const std::vector<GameLine*>& lines() const { return LineList; }

    static bool isRotated() { return _isRotated; }
    static void SetRotated(bool on);

    static inline std::vector<std::pair<std::string, int>> WordColor;
    static inline float SunScale = 0;
    Event<bool> OnLineMoveOver;

  protected:
    void Awake() override;

  private:
    bool IsFrontier();
    GameData& data_;
    GameInfoHolder& info_;
    Node* linesRoot_;
    Node* completeLineRoot_ = nullptr;
    Node* sun_ = nullptr;
    std::vector<GameLine*> LineList;
    std::vector<std::pair<std::string, GameLine*>> HintLineDic;
    std::vector<GameLine*> GLinePoor;
    std::vector<Subscription> subs_;
    static inline bool _isRotated = false;
    static inline PrefStore* prefs_ = nullptr;
};

}  // namespace wl
