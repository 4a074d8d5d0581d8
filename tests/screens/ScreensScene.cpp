/*
 * Builds a running copy of the chapter and level screens on test doubles and lets a test drive
 * them by time and touch. Boot comes first and creates the stage, the content stores and the event
 * hub; BuildScreens then wires the screens to them and keeps pointers to the controllers and
 * views. Show and hide calls go straight to those controllers, while Run and Tap advance the stage
 * frame by frame so that animations and input take effect. The look-ups read the views' own cell
 * lists and skip inactive cells. The destructor takes everything down in the reverse direction,
 * screens before stores and stores before the stage.
 */
#include "ScreensScene.h"

#include <algorithm>

#include "content/ChapterData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "screens/ChapterScreen.h"
#include "screens/ChapterSelectView.h"
#include "screens/ChapterSelectViewCell.h"
#include "screens/LevelScreen.h"
#include "screens/SelectChapterViewController.h"
#include "screens/SelectLevelView.h"
#include "screens/SelectLevelViewController.h"
#include "screens/UIViewController.h"
#include "screens/WordSetBtn.h"
#include "uikit/BackgroundControl.h"

namespace wl::testing {

std::vector<std::string> RecordingNavigator::Switches() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c != "ShowBackground" && c != "HideBackground") out.push_back(c);
    return out;
}

// Names are pasted into the JSON unescaped, so they must not contain quotes or backslashes. For
// {"B", {5, 5}, {}} the series are "B 1" and "B 2" with 5 levels each, and the missing fills
// become the first two shades.
std::string CatalogueJson(const std::vector<ChapterSpec>& chapters) {
    static const char* kShades[] = {"3da35d", "e8583a", "1f9ee0", "7b5ae0", "e8b020", "16b0a8"};
    std::string json = "[";
    for (size_t c = 0; c < chapters.size(); ++c) {
        json += (c ? "," : "") + std::string(R"({"package_name":")") + chapters[c].name + R"(","chapters":[)";
        for (size_t s = 0; s < chapters[c].series.size(); ++s) {
            // The shade depends on the position inside the chapter, so the count starts again with
            // each chapter and wraps after six series.
            const std::string fill = s < chapters[c].fills.size() ? chapters[c].fills[s] : kShades[s % 6];
            json += (s ? "," : "") + std::string(R"({"name":")") + chapters[c].name + " " +
                    std::to_string(s + 1) + R"(","levels":)" + std::to_string(chapters[c].series[s]) +
                    R"(,"digit_color":"203040","fill_color":")" + fill + R"(","bgimg":"garden.png"})";
        }
        json += "]}";
    }
    return json + "]";
}

// Sums the levels of all series: {20, 12} and {5, 5} give 42. Boot uses this total for both the
// level pack and the catalogue, which keeps the two in step.
int LevelCount(const std::vector<ChapterSpec>& chapters) {
    int n = 0;
    for (const auto& c : chapters)
        for (int s : c.series) n += s;
    return n;
}

ScreensScene::ScreensScene() {
    for (const char* font :
         {"Fonts/Comfortaa-Bold.ttf", "Fonts/NotoSerif-Regular.ttf", "Fonts/NotoSans-Regular.ttf"})
        files.SetAsset(font, "box font");
}

ScreensScene::~ScreensScene() {
    // The screens listen to the content stores: they go first, as in the game.
    for (Node* c : canvases_) c->Destroy();
    // The stage is null if Boot was never called. Flushing here carries out the destruction while
    // the stores and the hub that the screens refer to still exist.
    if (stage) stage->FlushDestroyed();
    // The subscription belongs to the hub and its callback uses this scene, so it ends before the
    // hub does.
    finishedSub_.Reset();
    hub.reset();
    // The stores were built with the stage's timers and therefore go before it.
    stores.reset();
    stage.reset();
}

void ScreensScene::Boot(const std::vector<ChapterSpec>& chapters, int unlock, bool allComplete) {
    stage = std::make_unique<Stage>(platform);
    stores = std::make_unique<ContentStores>(platform, stage->timers());
    const int count = LevelCount(chapters);
    std::string pack;
    // One line per level in the form reference#text#words, all with the same verse text; only the
    // psalm number tells them apart.
    for (int i = 1; i <= count; ++i)
        pack += "Psalm " + std::to_string(i) +
                ":1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n";
    stores->levels().BuildFromText(pack);
    stores->Start();
    stores->chapters().BuildFromText(CatalogueJson(chapters), count);
    // The unlocked and last played levels are written before RestorePlayingLevel, which makes the
    // current selection from the stored progress.
    stores->data().SetUnlockLevel(unlock);
    stores->data().SetLastPlayingLevelOrder(unlock);
    if (allComplete) stores->data().MarkAllLevelsComplete();
    stores->info().RestorePlayingLevel();
    // The chapter rows' pictures of the scenes, each a plain colour of its own.
    RgbaImage pixel{1, 1, {255, 255, 255, 255}};
    for (const char* name : kChapterPictures)
        stage->resources().CreateSprite(std::string("Sprites/bg_row/") + name, pixel);
    // BuildScreens dereferences the hub, which is one reason why Boot must run before it.
    hub = std::make_unique<GUIEventHandler>();
    finishedSub_ = hub->onFinishSeriesAtChapterSelectPage.Subscribe([this] { ++seriesFinishedEvents; });
}

// The order follows the dependencies: the coordinator exists before the chapter screen takes a
// reference to it, and the backdrop before the level screen does. Each canvas is remembered so
// that the destructor can destroy it.
void ScreensScene::BuildScreens() {
    Node* top = stage->CreateCanvas("CoordinatorCanvas", 5);
    canvases_.push_back(top);
    coordinator = top->AddChild("Coordinator")
                      ->AddComponent<UIViewController>(UIViewController::Deps{.scenes = navigator,
                                                                              .data = stores->data(),
                                                                              .info = stores->info(),
                                                                              .config = stores->config(),
                                                                              .prefs = prefs,
                                                                              .hub = *hub});

    Node* back = stage->CreateCanvas("BackgroundCanvas", -1);
    canvases_.push_back(back);
    Node* picture = back->AddChild("Picture");
    picture->SetStretch();
    // Added after the picture, as a second full-size layer over the same canvas.
    Node* wash = back->AddChild("Wash");
    wash->SetStretch();
    background = back->AddComponent<BackgroundControl>(picture->AddComponent<Image>(),
                                                       wash->AddComponent<RoundedRect>(Color::White(), 0));

    Node* chapterCanvas = stage->CreateCanvas("ChapterCanvas");
    canvases_.push_back(chapterCanvas);
    ChapterScreenDeps deps{.scenes = navigator,
                           .data = stores->data(),
                           .info = stores->info(),
                           .chapters = stores->chapters(),
                           .colors = stores->colors(),
                           .language = stores->language(),
                           .coordinator = *coordinator,
                           .backKey = backKey,
                           .hub = *hub};
    chapters = BuildChapterScreen(chapterCanvas, deps);
    // The view and the pool are reached through their static instances, so they are fetched right
    // after the build that sets them.
    chapterView = ChapterSelectView::Instance;
    pool = WordSetObjectPool::Instance;

    Node* levelCanvas = stage->CreateCanvas("LevelCanvas");
    canvases_.push_back(levelCanvas);
    LevelScreenDeps ld{.scenes = navigator,
                       .data = stores->data(),
                       .info = stores->info(),
                       .levels = stores->levels(),
                       .colors = stores->colors(),
                       .background = *background};
    levels = BuildLevelScreen(levelCanvas, ld);
    levelView = levels->node()->GetComponent<SelectLevelView>();
    // One second of frames lets both screens come to rest before a test shows one of them.
    Run(1.0);
}

void ScreensScene::CompleteFrontierAndGoToChapters() {
    GameInfoHolder& info = stores->info();
    // saveCompletedLevelInfo works on the current selection, so the frontier level is selected
    // first, whatever the test was playing before.
    info.SelectLevel(stores->data().UnlockLevel());
    info.saveCompletedLevelInfo();
    info.GoToChapterSelectAction();
}

// Like the other show and hide calls, this only notifies the controller. No frame passes, so a
// test calls Run afterwards to see the animation move or finish.
void ScreensScene::ShowChapters() {
    chapters->ViewWillAppear();
}

void ScreensScene::ShowLevels() {
    levels->ViewWillAppear();
}

void ScreensScene::HideChapters() {
    chapters->ViewWillDisappear();
}

void ScreensScene::HideLevels() {
    levels->ViewWillDisappear();
}

void ScreensScene::Run(double seconds) {
    // Time goes in whole frames of 1/60 s, rounded up: 0.12 s gives 8 frames. The small tolerance
    // keeps rounding errors in the running sum from adding an extra frame, so that 1.0 s stays at
    // 60.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) stage->Frame(1.0 / 60);
}

void ScreensScene::Tap(Node* node) {
    // Brings the layout up to date first, because the touch point is computed from the node's
    // rectangle.
    stage->UpdateLayout();
    const Vec2 at = node->LocalToWorld(node->rect().center());
    stage->QueuePointer(InputEvent::Type::PointerDown, 0, at);
    // Press and release fall into separate frames at the same point, so a tap also moves the
    // animations on by two frames.
    stage->Frame(1.0 / 60);
    stage->QueuePointer(InputEvent::Type::PointerUp, 0, at);
    stage->Frame(1.0 / 60);
}

std::vector<ChapterSelectViewCell*> ScreensScene::Rows() const {
    std::vector<ChapterSelectViewCell*> out;
    for (ChapterSelectViewCell* cell : chapterView->itemCell)
        if (cell->node()->activeSelf()) out.push_back(cell);
    return out;
}

ChapterSelectViewCell* ScreensScene::Row(int index) const {
    // Searches by the chapter's index in the whole catalogue, not by the row's place in the list,
    // since rows are matched to chapters by what they are bound to.
    for (ChapterSelectViewCell* cell : Rows())
        if (cell->chapter && cell->chapter->indexOfAllChapter == index) return cell;
    return nullptr;
}

WordSetBtn* ScreensScene::Series(int chapter, int series) const {
    ChapterSelectViewCell* row = Row(chapter);
    // Gives null for a chapter without an active row as well as for a series outside the tray.
    if (!row || series < 0 || series >= static_cast<int>(row->setOnTray.size())) return nullptr;
    return row->setOnTray[static_cast<size_t>(series)];
}

LevelSelectCell* ScreensScene::LevelCell(int order) const {
    // The active check matters: a spare cell may still carry the data of a level from the series
    // shown before.
    for (LevelSelectCell* cell : levelView->allCells)
        if (cell->node()->activeSelf() && cell->data && cell->data->order == order) return cell;
    return nullptr;
}

}  // namespace wl::testing
