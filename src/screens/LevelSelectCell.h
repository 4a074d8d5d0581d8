#pragma once
// One level button of the level selection: a disc numbered with the level's place in the pack,
// locked (a lock, no taps), completed, or the level being played (white, with a pulsing ring).
// A tap on an open level makes it the current one and starts it.
#include <memory>

#include "base/OptionalRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Button;
class ColorConfig;
class GameData;
class GameInfoHolder;
class Image;
class Resources;
class RoundedRect;
class SceneNavigator;
class SoundManager;
class Text;
class WordLevel;
class WordSeries;

class LevelSelectCell : public Component {
  public:
    enum class State { Locked, Completed, Playing };
    struct Deps {
        SceneNavigator& scenes;
        GameData& data;
        GameInfoHolder& info;
        ColorConfig& colors;
        OptionalRef<SoundManager> sound = {};  // the click of a tap (none: silent)
    };
    struct Views {
        Text* levelIndexText = nullptr;
        RoundedRect* bgImage = nullptr;  // the face; its drop shadow is bgImageShadow
        Node* circleRT = nullptr;
        Node* Lock = nullptr;
        Node* animateRing = nullptr;
        Button* startBtn = nullptr;
        Node* appearAnimationObject = nullptr;
        Node* disappearAnimationObject = nullptr;
    };
    LevelSelectCell(Deps deps, Views views) : deps_(deps), v_(views) {}

    void setView(std::shared_ptr<WordLevel> wordlevel, std::shared_ptr<WordSeries> wordset, int idxAtSet);
    void Appear();
    void Disappear();
    void Play();

    State state() const { return state_; }
    const Views& views() const { return v_; }
    std::shared_ptr<WordLevel> data;
    std::shared_ptr<WordSeries> wordsetForView;
    int indexAtSet = 0;
    Vec2 completeCircleSize{150, 150};
    Vec2 playingCircleSize{166, 166};
    Vec2 lockedCircleSize{140, 140};

  protected:
    void OnCreate() override;

  private:
    Deps deps_;
    Views v_;
    State state_ = State::Locked;
    Subscription click_;
};

// One level button under `parent`, at scale 0 (the entrance animation brings it in).
Node* BuildLevelSelectCell(Node* parent, Resources& resources, LevelSelectCell::Deps deps);

}  // namespace wl
