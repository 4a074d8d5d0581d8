#pragma once
// The top of the game until the scene flow exists: builds the play view on the stage over the
// content stores, opens the current selection's level, and after a level's "win" moves on to the
// next level. Also answers the headless runner: where a target word lies on screen, and the
// game's state as JSON.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "play/PlayGameLayout.h"

namespace wl {

class ContentStores;
class GameDataLayoutProgress;
class GameEventController;
class LetterLayout;
class Node;
class SoundManager;
class Stage;
class SystemInfoAccess;
struct Platform;

class GameSession {
  public:
    GameSession(Stage& stage, ContentStores& stores, const Platform& platform);
    ~GameSession();

    void Start();
    bool HasBoard() const;
    // Frame-pixel (y down) centres of the first and last cell of a target word on the board.
    bool WordSwipePath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                       std::string& error) const;
    std::string DumpStateJson() const;
    const PlayGameNodes& nodes() const { return nodes_; }
    LetterLayout& layout() { return *layout_; }
    int levelsCompleted() const { return levelsCompleted_; }

  private:
    void CheckCompletedWord();
    void MoveToNextLevel();
    Stage& stage_;
    ContentStores& stores_;
    std::unique_ptr<SystemInfoAccess> systemInfo_;
    std::unique_ptr<LetterLayout> layout_;
    std::unique_ptr<GameDataLayoutProgress> progress_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<GameEventController> events_;
    Node* canvas_ = nullptr;
    Node* flightCanvas_ = nullptr;
    Node* driver_ = nullptr;
    PlayGameNodes nodes_;
    bool completing_ = false;
    bool configRequested_ = false;
    int levelsCompleted_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace wl
