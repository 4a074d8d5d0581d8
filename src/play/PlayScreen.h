#pragma once
// Builds the play view: its node tree, the board's components in the order their subscriptions
// need, the passage, the praise, the picked-letters display and the notices. The returned
// PlayScreen owns what is not a component (the layout generator and its save bridge) and tears
// the view down before them.
#include <functional>
#include <memory>
#include <vector>

#include "base/OptionalRef.h"
#include "board/Board.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "play/PlayGameLayout.h"

namespace wl {

class AdPolicy;
class Announcer;
class AnalyticsSink;
class ContentStores;
class GameDataLayoutProgress;
class GameEventController;
class GUIEventHandler;
class KeyboardFocus;
class LetterLayout;
class Node;
class PlayGameView;
class PlayGameViewController;
class Random;
class SceneNavigator;
class SoundManager;

class BackgroundControl;

struct PlayScreenDeps {
    ContentStores& stores;
    Random& random;
    SceneNavigator& scenes;
    GameEventController& events;
    GUIEventHandler& hub;
    OptionalRef<SoundManager> sound = {};       // none: a silent board
    OptionalRef<AdPolicy> ads = {};             // none: no banner
    OptionalRef<AnalyticsSink> analytics = {};  // none: nothing is reported
    bool tallScreen = true;
    float bottomReserve = 0;  // the shared buttons' row under the board, in the view's units
    // Where the found-word capsules fly when a level is done (none: a layer of the view's own), and
    // the sun they fly into (in world units, read when each flight starts).
    OptionalRef<Node> flightLayer = {};
    std::function<Vec2()> sunPosition;
    // The shared backdrop, given the series' scene (none: the view's own gradient).
    OptionalRef<BackgroundControl> background = {};
    OptionalRef<Announcer> announcer = {};  // none: nothing is said
    // The keyboard's focus ring: Enter and Space are a focused button's first (none: the board's).
    OptionalRef<KeyboardFocus> keyboardFocus = {};
};

class PlayScreen {
  public:
    PlayScreen(Node* canvas, const PlayScreenDeps& deps);
    ~PlayScreen();
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    PlayGameViewController* controller() const { return controller_; }
    // The board in play: its components and its cells.
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    PlayGameView* view() const { return view_; }
    const PlayGameNodes& nodes() const { return nodes_; }
    LetterLayout& layout() { return *layout_; }
    const LetterLayout& layout() const { return *layout_; }

  private:
    Node* canvas_;
    // Declared first: it outlives every component bound to it (they go with the canvas).
    Board board_;
    std::unique_ptr<LetterLayout> layout_;
    std::unique_ptr<GameDataLayoutProgress> progress_;
    PlayGameNodes nodes_;
    PlayGameViewController* controller_ = nullptr;
    PlayGameView* view_ = nullptr;
    std::vector<Subscription> subs_;
};

std::unique_ptr<PlayScreen> BuildPlayScreen(Node* canvas, const PlayScreenDeps& deps);

}  // namespace wl
