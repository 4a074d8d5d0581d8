#pragma once
// One chapter row of the chapter screen: the chapter's picture and name, its progress ("F-L" or
// "COMPLETE"), a tray of series buttons drawn complete, playing or locked, and the celebrations
// of a finished series or chapter. The list binds a row to a chapter through OnCellScroll.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "screens/ChapterScreenLayout.h"

namespace wl {

class GameData;
class GameInfoHolder;
class LanguageService;
class ScreenController;
class WordChapter;
class WordSetBtn;
class WordSetObjectPool;

class ChapterSelectViewCell : public Component {
  public:
    struct Deps {
        GameData& data;
        GameInfoHolder& info;
        LanguageService& language;
        WordSetObjectPool& pool;
        ScreenController& screen;  // its appear and disappear run the series buttons' cascades
        const std::vector<SpritePtr>& pictures;
    };
    ChapterSelectViewCell(Deps deps, ChapterRowNodes views);

    void SetupCellView(std::shared_ptr<WordChapter> chapter, bool onEnter);
    void BeforeReuseCell();
    void UpdateProgressText();
    void FindCurrentPlayingSeries();
    void FindLastPlayedSeries();
    void playCompletedChapterAnimation();
    void playStartPlayingChapterAnimation();
    void unlockNextSeries();
    void setOnTrayScaleToOne();

    // The picture of the chapter at `chapterIndex` among `pictureCount`: the first pictures in
    // order, then all but the first one over and over.
    static int PictureIndex(int chapterIndex, int pictureCount);

    std::shared_ptr<WordChapter> chapter;
    std::vector<WordSetBtn*> setOnTray;
    WordSetBtn* currentPlayingSetBtn = nullptr;
    const ChapterRowNodes& views() const { return v_; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    enum class Kind { Playing, Completed, Locked };
    void LayoutSeries(int unlockLevel);
    void OnLanguageChanged();
    void FitPills();
    void BtnAppearCascade();
    void BtnDisappearCascade();
    std::string Localized(const char* key, const char* fallback) const;
    Deps deps_;
    ChapterRowNodes v_;
    Kind kind_ = Kind::Locked;
    std::vector<TimerId> cascade_;
    int appeared_ = INT_MAX;  // buttons of the entrance cascade that have had their turn
    std::vector<Subscription> subs_;
};

// Sits on each row object: the list calls it when the row is given a row index.
class ChapterSelectView;
class OnCellScroll : public Component {
  public:
    OnCellScroll(ChapterSelectView* view, ChapterSelectViewCell* cell) : view_(view), cell_(cell) {}
    void ScrollCellIndex(int index);

  private:
    ChapterSelectView* view_;
    ChapterSelectViewCell* cell_;
};

}  // namespace wl
