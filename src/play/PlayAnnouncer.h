#pragma once
// The play view's announcements: its title and passage when it shows (the words not yet found
// left out), each target word found ("GOD found, 1 of 3"), each bonus word, a word found again, a
// wrong word, the level's completion, coins earned, and the cell the keyboard focus moves to with
// its row and column. All in the interface language.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;

class Announcer;
class BoardKeyboard;
class GameData;
class GameEventController;
class LanguageService;
class MatchedWordHandler;
class PickupedLetterHandler;
class PlayGameViewController;
class Text;
class GameInfoHolder;

class PlayAnnouncer : public Component {
  public:
    struct Deps {
        Announcer& announcer;
        LanguageService* language = nullptr;
        GameData& data;
        GameInfoHolder& info;
        PickupedLetterHandler* picks = nullptr;
        MatchedWordHandler* matched = nullptr;
        GameEventController* events = nullptr;
        BoardKeyboard* keyboard = nullptr;
        const Board* board = nullptr;  // the cells the keyboard's focus names
        PlayGameViewController* view = nullptr;
        Text* levelText = nullptr;  // "Level 3"
    };
    explicit PlayAnnouncer(Deps d) : d_(d) {}

    // The passage as a listener should hear it: each target not yet found as an ellipsis.
    static std::string PassageToSay(std::string passage, const std::vector<std::string>& hidden);

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    std::string Text(const char* key, const char* fallback, std::initializer_list<std::string> args) const;
    void SayView();
    Deps d_;
    bool viewPending_ = false, completePending_ = false;
    float coins_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace wl
