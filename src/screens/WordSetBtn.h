#pragma once
// One series on the chapter screen: a disc drawn complete, playing or locked, with animated
// changes between the states, appear and disappear animations carried by two objects, and a tap
// that opens the level selection of its series. WordSetObjectPool makes them from one template
// and takes them back when a chapter row is reused.
#include <memory>

#include "base/OptionalRef.h"
#include "base/SingleInstance.h"
#include "board/ObjectPoolSimple.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Button;
class ColorConfig;
class GameInfoHolder;
class GUISequenceAnimation;
class Image;
class Resources;
class SceneNavigator;
class SoundManager;
class Text;
class WordSeries;
class WordSetObjectPool;

enum class WordSetState { Complete = 0, Playing = 1, Lock = 2 };

class WordSetBtn : public Component {
  public:
    struct Deps {
        SceneNavigator& scenes;
        GameInfoHolder& info;
        ColorConfig& colors;
        OptionalRef<SoundManager> sound = {};  // the click of a tap (none: silent)
    };
    // The parts of the button's node tree (see BuildWordSetBtn).
    struct Views {
        Text* wordSetNameText = nullptr;
        Node* AnimateCircle = nullptr;
        GUISequenceAnimation* circleAnimation = nullptr;  // the ring's looping pulse
        Image* lockImage = nullptr;
        GUISequenceAnimation* lockAnimation = nullptr;  // the lock's wiggle when unlocking
        Node* shadow = nullptr;
        Node* circleRT = nullptr;
        Image* circleImage = nullptr;
        Button* btn = nullptr;
        Node* appearAnimationObject = nullptr;
        Node* disappearAnimationObject = nullptr;
    };
    // `pool` holds the tap switch shared by all series buttons (none: taps always answer).
    WordSetBtn(Deps deps, WordSetObjectPool* pool, Views views);

    void setView(std::shared_ptr<WordSeries> series, WordSetState state);
    void updateViewFromLockedToPlaying();
    void updateViewFromPlayingToComplete();
    void SetToComplete();
    void unlockThisSet();
    void ShowSetName();
    void btnAppear();
    void btnDisappear();
    void disableAnimationObject();
    void GoToThisSet();

    // The disc colour of a locked or complete series: the colour table's for the first ten
    // chapters, the series' own fill colour after them.
    static Color ThemeColor(const WordSeries& series, const ColorConfig* colors);
    // What the disc shows: the series' place in its chapter, 1-based (0 when not found).
    static int NumberInChapter(const WordSeries& series);

    WordSetState state() const { return state_; }
    Color themeColor() const { return themeColor_; }
    Node* AnimationCircleRt() const { return views_.AnimateCircle; }
    const Views& views() const { return views_; }

    std::shared_ptr<WordSeries> data;
    Vec2 completeCircleSize{112, 112};
    Vec2 playingCircleSize{124, 124};
    Vec2 lockedCircleSize{96, 96};
    Color fillColor = Color::White();

  protected:
    void OnCreate() override;

  private:
    void StopTransitions();
    Color PlayingTextColor() const;
    Color CompleteTextColor() const;
    Deps deps_;
    WordSetObjectPool* pool_;
    Views views_;
    WordSetState state_ = WordSetState::Lock;
    Color themeColor_ = Color::White();
    Subscription click_;
};

// Builds one series button under `parent` (the pool's template).
Node* BuildWordSetBtn(Node* parent, Resources& resources, WordSetBtn::Deps deps, WordSetObjectPool* pool);

class WordSetObjectPool : public Component, public SingleInstance<WordSetObjectPool> {
  public:
    WordSetObjectPool(Resources& resources, WordSetBtn::Deps deps) : resources_(resources), deps_(deps) {
        PublishInstance();
    }

    // An idle button, active and at full size, still under the pool's node.
    WordSetBtn* New();
    void Return(WordSetBtn* button);
    void Clear();
    int usedCount() const { return pool_ ? pool_->usedCount() : 0; }

    // Whether series buttons answer taps (held off while an unlock plays).
    bool buttonCanResponse = true;

  protected:
    void OnCreate() override;

  private:
    Resources& resources_;
    WordSetBtn::Deps deps_;
    std::unique_ptr<ObjectPoolSimple> pool_;
};

}  // namespace wl
