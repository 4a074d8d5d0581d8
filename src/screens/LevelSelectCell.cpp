/*
 * Builds one level button and keeps its look in step with the player's progress.
 * BuildLevelSelectCell makes the nodes and hands them to the component, then setView binds a
 * level, derives the state from the unlocked level and repaints the disc to match. A tap runs
 * Play, which writes the selection into the shared GameInfoHolder before switching to the play
 * scene. A new cell has scale 0, so Appear has to follow for it to be seen.
 */
#include "screens/LevelSelectCell.h"

#include <string>

#include "base/ColorUtils.h"
#include "content/ColorConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordLevel.h"
#include "content/WordSeries.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "services/SoundManager.h"
#include "uikit/AnimationObjects.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/Theme.h"
#include "uikit/ViewProtocol.h"

namespace wl {

namespace {
// The lower edge under a disc: crisp and dark, deeper under a locked one.
const Color kEdge{0.05f, 0.1f, 0.25f, 0.28f};
constexpr float kEdgeSoftness = 3;
}  // namespace

void LevelSelectCell::OnCreate() {
    if (v_.startBtn) click_ = v_.startBtn->onClick.Subscribe([this] { Play(); });
}

void LevelSelectCell::setView(std::shared_ptr<WordLevel> wordlevel, std::shared_ptr<WordSeries> wordset,
                              int idxAtSet) {
    data = std::move(wordlevel);
    wordsetForView = std::move(wordset);
    indexAtSet = idxAtSet;
    // The printed number continues from the series' first level: with firstLevelAtSet 21, index 3
    // shows 24. Without a series the count starts at 1, so index 0 shows 1.
    const int first = wordsetForView ? wordsetForView->firstLevelAtSet : 1;
    const std::string number = std::to_string(idxAtSet + first);
    node()->SetName("Level_" + number);
    // The digit colour comes from the series selected in the shared info, and from the cell's own
    // series only when none is selected.
    const WordSeries* current =
        deps_.info.currentSeries ? deps_.info.currentSeries.get() : wordsetForView.get();
    const Color digit = ColorUtils::ParseHtml((current ? current->digit_color : std::string()) + "ff");
    const Color face = deps_.colors.currentSeriesColor();

    // Both are switched off before the state is chosen. The Locked case touches neither, so a cell
    // that was Playing before depends on this to lose its ring and its taps. Turning the ring off
    // and on again also restarts its pulse.
    if (v_.animateRing) v_.animateRing->SetActive(false);
    if (v_.startBtn) v_.startBtn->SetInteractable(false);

    const int u = deps_.data.UnlockLevel();
    const bool all = deps_.data.AllLevelsComplete();
    // With level 12 unlocked, order 11 is completed, 12 is being played and 13 is locked. Once all
    // levels are complete, 12 counts as completed too. A cell without level data is judged by its
    // printed number instead.
    const int order = data ? data->order : idxAtSet + first;
    if (order > u)
        state_ = State::Locked;
    else if (order < u || all)
        state_ = State::Completed;
    else
        state_ = State::Playing;

    Text* label = v_.levelIndexText;
    switch (state_) {
        case State::Locked:
            PaintInkOnFill(v_.bgImage, face, label, Color::White());
            if (v_.bgImage) {
                v_.bgImage->SetShadow(kEdge, {0, -9}, kEdgeSoftness);
            }
            if (v_.circleRT) v_.circleRT->SetSizeDelta(lockedCircleSize);
            if (label) {
                // The number is blanked because the lock icon stands in the same place.
                label->SetText("");
                label->node()->SetSizeDelta({95, 80});
            }
            if (v_.Lock) v_.Lock->SetActive(true);
            break;
        case State::Completed:
            // A deep digit lightens the face it stands on; a white one darkens it.
            PaintInkOnFill(v_.bgImage, face, label, digit);
            if (v_.bgImage) v_.bgImage->SetShadow(kEdge, {0, -5}, kEdgeSoftness);
            if (v_.circleRT) v_.circleRT->SetSizeDelta(completeCircleSize);
            if (label) {
                label->SetText(number);
                label->node()->SetSizeDelta({95, 80});
            }
            if (v_.Lock) v_.Lock->SetActive(false);
            if (v_.startBtn) v_.startBtn->SetInteractable(true);
            break;
        case State::Playing:
            // The level being played gets a plain white face, and the series colour moves to the
            // ring. The shadow is cleared because an earlier state may have left one on this cell.
            if (v_.bgImage) {
                v_.bgImage->SetColorRole(ColorRole::Accent);
                v_.bgImage->SetColor(Color::White());
                v_.bgImage->ClearShadow();
            }
            if (v_.circleRT) v_.circleRT->SetSizeDelta(playingCircleSize);
            if (label) {
                label->SetText(number);
                label->SetColorRole(ColorRole::Auto);
                label->SetColor(Color::Black());
                label->node()->SetSizeDelta({110, 100});
            }
            if (v_.Lock) v_.Lock->SetActive(false);
            if (v_.startBtn) v_.startBtn->SetInteractable(true);
            if (v_.animateRing) {
                if (Graphic* ring = v_.animateRing->graphic()) ring->SetColor(face);
                v_.animateRing->SetActive(true);
            }
            break;
    }
}

void LevelSelectCell::Appear() {
    RestartAnimationObject(v_.appearAnimationObject, v_.disappearAnimationObject);
}

void LevelSelectCell::Disappear() {
    RestartAnimationObject(v_.disappearAnimationObject, v_.appearAnimationObject);
}

// The lock is not checked here: setView enforces it by leaving a locked cell's button
// non-interactable. Until setView has supplied a level, data is null and a tap does nothing.
void LevelSelectCell::Play() {
    if (!data) return;
    deps_.info.SetCurrentLevel(data);
    // The selection stays whole: the completion compares the series and chapter it records.
    if (wordsetForView) {
        deps_.info.currentSeries = wordsetForView;
        // The chapter is taken from the same series, so the two agree. A cell without a series
        // leaves both as they were.
        deps_.info.currentChapter = wordsetForView->Chapter();
    }
    deps_.scenes.SwitchToPlayGameScene();
}

Node* BuildLevelSelectCell(Node* parent, Resources& resources, LevelSelectCell::Deps deps) {
    Node* root = AddNode(parent, "LevelCell", Place::Centre({184, 184}));
    LevelSelectCell::Views v;
    // At 190 the ring reaches 12 units beyond the 166 disc of the playing state on each side.
    Image* ring = AddIcon(root, "Ring", Place::Centre({190, 190}), resources, "Sprites/ui/ring");
    v.animateRing = ring->node();
    auto* pulse = v.animateRing->AddComponent<GUIScaleSequenceAnimation>();
    pulse->allSequence = PulseKeys(1.07f, 0.7f);
    pulse->isLoop = true;
    pulse->PlayOnEnable = true;
    // Stays hidden until setView finds the Playing state; activating it then starts the pulse
    // through PlayOnEnable.
    v.animateRing->SetActive(false);

    // The face fills this node, so setView resizes the whole disc by changing this one size.
    v.circleRT = AddNode(root, "Circle", Place::Centre({150, 150}));
    // The corner radius is far above half of the largest disc size (166 / 2 = 83), which keeps the
    // face round in every state.
    v.bgImage = AddNode(v.circleRT, "Face", Place::Fill())->AddComponent<RoundedRect>(Color::White(), 999);
    v.bgImage->SetRaycastTarget(true);
    v.bgImage->SetColorRole(ColorRole::Accent);  // the series colour under a white number
    v.levelIndexText = AddLabel(v.circleRT, "Number", Place::Centre({95, 80}, {0, 2}), style::kDisplayFont,
                                60, Color::Black(), TextAnchor::MiddleCenter);
    v.levelIndexText->SetWrap(false);
    v.levelIndexText->SetBestFit(true, 36, 60);
    v.Lock =
        AddIcon(v.circleRT, "Lock", Place::Centre({64, 64}, {0, 2}), resources, "Sprites/icons/lock")->node();

    v.startBtn = root->AddComponent<Button>();
    v.startBtn->SetPressScale(0.94f);
    root->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    // The pop animations scale the root while the pulse sits on the ring, so both can run without
    // overwriting each other's scale.
    v.appearAnimationObject = AddScaleAnimationObject(root, "Appear", root, PopInKeys(), true)->node();
    v.disappearAnimationObject =
        AddScaleAnimationObject(root, "Disappear", root, PopOutKeys(), false)->node();
    // The component copies the views, so every field of v must be filled in before this point.
    root->AddComponent<LevelSelectCell>(deps, v);
    root->SetLocalScale(0);
    return root;
}

}  // namespace wl
