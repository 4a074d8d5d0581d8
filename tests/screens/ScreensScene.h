#pragma once
// The chapter and level selection screens built on the test doubles with a catalogue of our own:
// a recording navigator in place of the scene flow, the back-key switch, the event hub and the
// coordinator, pointer taps through the stage, and look-ups of the rows and buttons shown.
#include <memory>
#include <string>
#include <vector>

#include "../support/DoublesPlatform.h"
#include "content/ContentStores.h"
#include "engine/Stage.h"
#include "uikit/BackKeyGuard.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ViewProtocol.h"

namespace wl {
class BackgroundControl;
class ChapterSelectView;
class ChapterSelectViewCell;
class LevelSelectCell;
class SelectChapterViewController;
class SelectLevelView;
class SelectLevelViewController;
class UIViewController;
class WordSetBtn;
class WordSetObjectPool;
}  // namespace wl

namespace wl::testing {

// Remembers every request a screen makes of the scene flow, by name.
class RecordingNavigator : public SceneNavigator {
  public:
    // A switch by the scene's name ("Home", "GamePlay", ...).
    void SwitchTo(SceneType t) override { calls.push_back(SceneTypeName(t)); }
    void ShowBackgroundCanvas() override { calls.push_back("ShowBackground"); }
    void HideBackgroundCanvas() override { calls.push_back("HideBackground"); }
    void IsLevelCompletedSetToFalse() override {}
    void OnWordFlying() override {}
    void OnWordStopFlying() override {}
    SceneType presentedScene() const override { return SceneType::Undefined; }
    SceneState* PresentingSceneFSM() const override { return nullptr; }
    // The switches only, without the backdrop requests.
    std::vector<std::string> Switches() const;
    std::vector<std::string> calls;
};

// One chapter of a catalogue: its name and the level counts of its series.
struct ChapterSpec {
    std::string name;
    std::vector<int> series;
    std::vector<std::string> fills;  // fill colours by series; a default shade when missing
};
// The catalogue JSON of these chapters; series are named "<chapter> <n>".
std::string CatalogueJson(const std::vector<ChapterSpec>& chapters);
int LevelCount(const std::vector<ChapterSpec>& chapters);

class ScreensScene : public DoublesPlatform {
  public:
    ScreensScene();
    ~ScreensScene();

    // Content for these chapters, with `unlock` unlocked and the last played level there;
    // `allComplete` stores the all-levels-complete mark.
    void Boot(const std::vector<ChapterSpec>& chapters, int unlock, bool allComplete = false);
    // The two screens, as the scene flow builds them at start-up; both settle hidden.
    void BuildScreens();
    // What the completion screen's "continue" does after the last level of the frontier: the
    // level counts as completed, the next one is unlocked and the selection moves on.
    void CompleteFrontierAndGoToChapters();
    void ShowChapters();
    void ShowLevels();
    void HideChapters();
    void HideLevels();
    void Run(double seconds);
    // A tap at the centre of the node, through the stage.
    void Tap(Node* node);

    // The bound row showing chapter `index`, or null.
    ChapterSelectViewCell* Row(int index) const;
    std::vector<ChapterSelectViewCell*> Rows() const;
    WordSetBtn* Series(int chapter, int series) const;
    LevelSelectCell* LevelCell(int order) const;

    std::unique_ptr<Stage> stage;
    std::unique_ptr<ContentStores> stores;
    RecordingNavigator navigator;
    BackKeyGuard backKey;
    std::unique_ptr<GUIEventHandler> hub;
    int seriesFinishedEvents = 0;

    UIViewController* coordinator = nullptr;
    BackgroundControl* background = nullptr;
    SelectChapterViewController* chapters = nullptr;
    SelectLevelViewController* levels = nullptr;
    ChapterSelectView* chapterView = nullptr;
    SelectLevelView* levelView = nullptr;
    WordSetObjectPool* pool = nullptr;

  private:
    std::vector<Node*> canvases_;
    Subscription finishedSub_;
};

}  // namespace wl::testing
