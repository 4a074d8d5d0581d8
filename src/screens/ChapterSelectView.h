#pragma once
// The chapter list: binds rows to chapters, finds the row and series being played, scrolls to
// them when the screen is shown, and after a finished series or chapter plays the unlock while
// the shared buttons, the series buttons, the back key and the list are held off.
#include <memory>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/BackKeyGuard.h"

namespace wl {

class ChapterData;
class ChapterSelectViewCell;
class GameData;
class GameInfoHolder;
class GUIEventHandler;
class RecyclingList;
class UIViewController;
class ScreenController;
class WordSetObjectPool;

class ChapterSelectView : public Component, public SingleInstance<ChapterSelectView> {
  public:
    struct Deps {
        GameData& data;
        GameInfoHolder& info;
        ChapterData& chapters;
        UIViewController& coordinator;  // holds the shared buttons after an unlock
        BackKeyGuard& backKey;          // held while an unlock plays
        GUIEventHandler& hub;
        WordSetObjectPool& pool;
        ScreenController& screen;
    };
    ChapterSelectView(Deps deps, Node* loopScrollRect, RecyclingList* scrollRect_loop, Node* blockLayer);

    // What the selection asked this visit to celebrate (one flag, kept by GameInfoHolder).
    bool FinishSeries() const;
    bool FinishChapter() const;

    void Init();
    void ActionOnViewWillAppear();
    void FindCurrentPlayingChapter();
    void FindLastPlayingChapter();
    void UnlockNextChapterOrSeriesOnEnable();
    void onReuseCell(ChapterSelectViewCell* cell, int index);
    void onSetupCell(ChapterSelectViewCell* cell, int index);

    // The list's position for showing chapter k at the top, as the part of the hidden length
    // scrolled from the top (0: first row at the top, 1: the end).
    static float ScrollFraction(int k, int chapterCount, float rowHeight, float viewHeight);
    void ScrollToChapter(int k);

    std::vector<ChapterSelectViewCell*> itemCell;
    ChapterSelectViewCell* currentPlayingCell = nullptr;
    Node* blockLayer() const { return blockLayer_; }
    bool holdingBackKey() const { return hold_ && hold_->holding(); }

  protected:
    void OnCreate() override;
    void Start() override;
    void OnDisable() override;

  private:
    ChapterSelectViewCell* CellContaining(int order) const;
    void HoldBackKeyFor(double seconds);
    void ClearFlag();
    void HoldSeriesButtons(double seconds);
    Deps deps_;
    Node* loopScrollRect_;
    RecyclingList* scrollRect_loop_;
    Node* blockLayer_;
    std::unique_ptr<BackKeyHold> hold_;
    TimerId releaseButtons_ = 0;
    TimerId releaseBlock_ = 0;
    Subscription appear_;
};

// On the list: tells it how many rows there are when it starts and each time it comes back.
class InitOnStart : public Component {
  public:
    InitOnStart(RecyclingList* loopRect, ChapterData* chapters) : loopRect_(loopRect), chapters_(chapters) {}
    int totalCount = -1;
    bool isFirstIn = true;

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void Refill();
    RecyclingList* loopRect_;
    ChapterData* chapters_;
};

}  // namespace wl
