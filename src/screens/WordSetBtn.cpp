/*
 * Shows one series as a numbered disc with a lock and a pulsing ring, in a locked, playing or
 * complete state. setView applies a state at once, while the two updateViewFrom methods animate
 * the step to the next one. BuildWordSetBtn assembles the nodes, and WordSetObjectPool hands
 * finished buttons out and takes them back. Because buttons are reused, setView first stops
 * whatever the previous series left running. A tap stores the series in the shared game info and
 * then switches scene, unless the pool's lock is on.
 */
#include "screens/WordSetBtn.h"

#include <string>

#include "base/ColorUtils.h"
#include "content/ColorConfig.h"
#include "content/GameInfoHolder.h"
#include "content/WordChapter.h"
#include "content/WordSeries.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "services/SoundManager.h"
#include "uikit/AnimationObjects.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/Theme.h"
#include "uikit/ViewProtocol.h"

namespace wl {

namespace {
constexpr float kTransition = 0.6f;
constexpr float kRingTravel = 190;  // the ring rolls on towards the next series as this one completes
}  // namespace

WordSetBtn::WordSetBtn(Deps deps, WordSetObjectPool* pool, Views views)
    : deps_(deps), pool_(pool), views_(views) {}

void WordSetBtn::OnCreate() {
    if (views_.btn) click_ = views_.btn->onClick.Subscribe([this] { GoToThisSet(); });
}

// Chapter indices count from 0, so up to 9 means the first ten. A series without a chapter counts
// as index 0 and also uses the table; with no table the series' own colour is taken. The appended
// ff is the alpha, fully opaque.
Color WordSetBtn::ThemeColor(const WordSeries& series, const ColorConfig* colors) {
    auto chapter = series.Chapter();
    const int index = chapter ? chapter->indexOfAllChapter : 0;
    if (index <= 9 && colors) return ColorUtils::ParseHtml(colors->getThemeColor(series.name) + "ff");
    return ColorUtils::ParseHtml(series.fill_color + "ff");
}

// The position counts from 1, so the third series gives 3; 0 means no chapter or no match. Names
// are compared as well as addresses, so another object for the same series is still found.
int WordSetBtn::NumberInChapter(const WordSeries& series) {
    auto chapter = series.Chapter();
    if (!chapter) return 0;
    const auto& list = chapter->wordSeriesInChapter;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &series || list[i]->name == series.name) return static_cast<int>(i) + 1;
    return 0;
}

Color WordSetBtn::PlayingTextColor() const {
    // The series colour, in the darker shade the passage uses where the colour is a light one
    // (the yellows), so the number reads on the white disc.
    auto chapter = data ? data->Chapter() : nullptr;
    // Unlike in ThemeColor, a series without a chapter does not use the table here but falls
    // through to fillColor.
    if (data && chapter && chapter->indexOfAllChapter <= 9)
        return ColorUtils::ParseHtml(deps_.colors.getTextColor(data->name) + "ff");
    return fillColor;
}

Color WordSetBtn::CompleteTextColor() const {
    if (deps_.colors.textColorShouldBeDeepBlueForSeries(data.get()))
        return deps_.colors.specialYellowFontColor;
    return Color::White();
}

void WordSetBtn::StopTransitions() {
    // A button reused mid-transition must not finish the old series' animation on the new one.
    CancelAllInvokes();
    // These four are the targets the transitions tween. A tween added on another node needs its
    // own kill here, or it would run on after the button is reused.
    Tweens& tweens = stage().tweens();
    if (views_.circleRT) tweens.Kill(views_.circleRT);
    if (views_.circleImage) tweens.Kill(views_.circleImage);
    if (views_.wordSetNameText) tweens.Kill(views_.wordSetNameText);
    if (views_.AnimateCircle) tweens.Kill(views_.AnimateCircle);
    if (views_.lockAnimation) views_.lockAnimation->SetEnabled(false);
}

// Works without animation and from any earlier state: the three cases set the same parts, so
// nothing of a reused button's former look remains. A null series gives white colours and an empty
// number.
void WordSetBtn::setView(std::shared_ptr<WordSeries> series, WordSetState state) {
    StopTransitions();
    data = std::move(series);
    state_ = state;
    // fillColor is the series' own colour and tints the ring; themeColor_ may come from the colour
    // table and fills the locked and complete discs.
    fillColor = data ? ColorUtils::ParseHtml(data->fill_color + "ff") : Color::White();
    themeColor_ = data ? ThemeColor(*data, &deps_.colors) : fillColor;
    if (Graphic* ring = views_.AnimateCircle ? views_.AnimateCircle->graphic() : nullptr)
        ring->SetColor(fillColor);
    Text* name = views_.wordSetNameText;
    if (name) name->SetText(data ? std::to_string(NumberInChapter(*data)) : std::string());
    auto showRing = [this](bool on) {
        if (!views_.AnimateCircle) return;
        // Completing a series slides the ring 190 units aside, so it has to be centred again
        // before it is shown on a reused button.
        if (on) views_.AnimateCircle->SetAnchoredPosition({0, 0});
        views_.AnimateCircle->SetActive(on);
        if (views_.circleAnimation) views_.circleAnimation->SetEnabled(on);
    };
    auto disc = [this](Color color, Vec2 size) {
        if (views_.circleImage) {
            // updateViewFromPlayingToComplete may have given the disc another role, so the role is
            // set back along with the colour.
            views_.circleImage->SetColorRole(ColorRole::Accent);
            views_.circleImage->SetColor(color);
        }
        if (views_.circleRT) views_.circleRT->SetSizeDelta(size);
    };
    switch (state) {
        case WordSetState::Lock:
            if (views_.shadow) views_.shadow->SetActive(true);
            if (views_.btn) views_.btn->SetInteractable(false);
            if (name) name->node()->SetActive(false);
            showRing(false);
            if (views_.lockImage) views_.lockImage->node()->SetActive(true);
            disc(themeColor_, lockedCircleSize);
            break;
        case WordSetState::Playing:
            showRing(true);
            if (views_.shadow) views_.shadow->SetActive(false);
            if (views_.btn) views_.btn->SetInteractable(true);
            if (name) {
                name->node()->SetActive(true);
                name->SetColorRole(ColorRole::Auto);
                name->SetColor(PlayingTextColor());
            }
            if (views_.lockImage) views_.lockImage->node()->SetActive(false);
            disc(Color::White(), playingCircleSize);
            break;
        case WordSetState::Complete:
            if (views_.shadow) views_.shadow->SetActive(true);
            if (views_.btn) views_.btn->SetInteractable(true);
            if (name) name->node()->SetActive(true);
            showRing(false);
            if (views_.lockImage) views_.lockImage->node()->SetActive(false);
            // This has to precede PaintInkOnFill, which may replace the plain theme colour written
            // here; the other way round the adjusted fill would be lost.
            disc(themeColor_, completeCircleSize);
            // The dark-blue number of some chapters lightens its disc until it reads.
            PaintInkOnFill(views_.circleImage, themeColor_, name, CompleteTextColor());
            break;
    }
}

// The lock starts to wiggle while the disc whitens and changes size over 0.6 s. The state and the
// button's response to taps change only at the end, in unlockThisSet.
void WordSetBtn::updateViewFromLockedToPlaying() {
    if (views_.lockAnimation) views_.lockAnimation->SetEnabled(true);
    if (views_.shadow) views_.shadow->SetActive(false);
    if (views_.circleImage) DOColor(views_.circleImage, Color::White(), kTransition);
    if (views_.circleRT) DOSizeDelta(views_.circleRT, playingCircleSize, kTransition);
    // The number fades in from 0.5 to 0.8 s, past unlockThisSet at 0.6 s; that method leaves the
    // text colour alone, so the fade is not cut short.
    Invoke(0.5, [this] { ShowSetName(); });
    Invoke(kTransition, [this] { unlockThisSet(); });
}

void WordSetBtn::ShowSetName() {
    Text* name = views_.wordSetNameText;
    if (!name) return;
    if (data) name->SetText(std::to_string(NumberInChapter(*data)));
    name->node()->SetActive(true);
    // Starts fully transparent, so the number fades in instead of showing at once in its last
    // colour.
    name->SetColor(PlayingTextColor().WithAlpha(0));
    DOColor(name, PlayingTextColor(), 0.3f);
}

// Sets the final size outright rather than relying on the tween to have arrived, then hides the
// lock, shows the ring and stops the wiggle.
void WordSetBtn::unlockThisSet() {
    state_ = WordSetState::Playing;
    if (views_.wordSetNameText) views_.wordSetNameText->node()->SetActive(true);
    if (views_.AnimateCircle) {
        views_.AnimateCircle->SetAnchoredPosition({0, 0});
        views_.AnimateCircle->SetActive(true);
        if (views_.circleAnimation) views_.circleAnimation->SetEnabled(true);
    }
    if (views_.lockImage) views_.lockImage->node()->SetActive(false);
    if (views_.circleRT) views_.circleRT->SetSizeDelta(playingCircleSize);
    if (views_.btn) views_.btn->SetInteractable(true);
    if (views_.lockAnimation) views_.lockAnimation->SetEnabled(false);
}

void WordSetBtn::updateViewFromPlayingToComplete() {
    // The state changes at once here, before the animation has run, unlike in the unlocking
    // transition.
    state_ = WordSetState::Complete;
    const InkOnFill done = InkOnFillColors(fillColor, CompleteTextColor());
    if (views_.wordSetNameText) {
        views_.wordSetNameText->SetColorRole(done.inkRole);
        DOColor(views_.wordSetNameText, done.ink, kTransition);
    }
    if (views_.circleImage) {
        views_.circleImage->SetColorRole(done.fillRole);
        DOColor(views_.circleImage, done.fill, kTransition);
    }
    if (views_.circleRT) DOSizeDelta(views_.circleRT, completeCircleSize, kTransition);
    if (Node* ring = views_.AnimateCircle) {
        Vec2 to = ring->anchoredPosition() + Vec2{kRingTravel, 0};
        // The shadow waits until the ring has rolled away; a button without a ring gets it
        // immediately from the branch below.
        DOAnchorPos(ring, to, kTransition)->OnComplete([this, ring] {
            if (views_.shadow) views_.shadow->SetActive(true);
            ring->SetActive(false);
        });
    } else if (views_.shadow) {
        views_.shadow->SetActive(true);
    }
}

void WordSetBtn::SetToComplete() {
    // setView takes the series by value, so passing the member it is about to overwrite does no
    // harm.
    setView(data, WordSetState::Complete);
}

void WordSetBtn::btnAppear() {
    RestartAnimationObject(views_.appearAnimationObject, views_.disappearAnimationObject);
}

void WordSetBtn::btnDisappear() {
    RestartAnimationObject(views_.disappearAnimationObject, views_.appearAnimationObject);
}

void WordSetBtn::disableAnimationObject() {
    if (views_.appearAnimationObject && views_.appearAnimationObject->activeSelf())
        views_.appearAnimationObject->SetActive(false);
    if (views_.disappearAnimationObject && views_.disappearAnimationObject->activeSelf())
        views_.disappearAnimationObject->SetActive(false);
}

void WordSetBtn::GoToThisSet() {
    // The lock belongs to the pool, so one flag holds back the buttons of a whole list; a button
    // built without a pool is not held back.
    if (pool_ && !pool_->buttonCanResponse) return;
    if (!data) return;
    // Set before the switch, because the level screen reads currentSeries when it is about to
    // appear.
    deps_.info.currentSeries = data;
    deps_.scenes.SwitchToSelectLevelScene();
}

// --- template ---

Node* BuildWordSetBtn(Node* parent, Resources& resources, WordSetBtn::Deps deps, WordSetObjectPool* pool) {
    Node* root = AddNode(parent, "SeriesButton", Place::Centre({140, 180}));
    WordSetBtn::Views v;

    // The pulsing ring of the series being played, behind the disc.
    Image* ring = AddIcon(root, "AnimateCircle", Place::Centre({146, 146}), resources, "Sprites/ui/ring",
                          Color::White());
    v.AnimateCircle = ring->node();
    auto* pulse = v.AnimateCircle->AddComponent<GUIScaleSequenceAnimation>();
    pulse->allSequence = PulseKeys(1.08f, 0.7f);
    pulse->isLoop = true;
    pulse->PlayOnEnable = true;
    v.circleAnimation = pulse;

    v.circleRT = AddNode(root, "Circle", Place::Centre({112, 112}));
    // The darker lower edge that gives the disc its depth. Both are the disc sprite: a row of
    // six discs redrawn each frame while the list scrolls stays cheap.
    Image* edge = AddIcon(v.circleRT, "Shadow", Place::Fill(), resources, "Sprites/ui/disc",
                          Color{0.05f, 0.1f, 0.25f, 0.22f});
    v.shadow = edge->node();
    v.shadow->SetAnchoredPosition({0, -8});
    // Same size as the edge, which is shifted 8 units down, so only a thin crescent of the edge
    // shows beneath the face.
    v.circleImage = AddIcon(v.circleRT, "Face", Place::Fill(), resources, "Sprites/ui/disc");
    v.circleImage->SetRaycastTarget(true);
    v.circleImage->SetColorRole(ColorRole::Accent);  // white, or the series colour under white
    v.wordSetNameText = AddLabel(v.circleRT, "Name", Place::Fill(0, 6, 0, 0), style::kDisplayFont, 56,
                                 Color::White(), TextAnchor::MiddleCenter);
    v.lockImage =
        AddIcon(v.circleRT, "Lock", Place::Centre({54, 54}, {0, 2}), resources, "Sprites/icons/lock");
    auto* wiggle = v.lockImage->node()->AddComponent<GUIRotateSequenceAnimation>();
    GUIKeyframe left, right, home;
    left.value = {18, 0};
    left.duration = 0.1f;
    left.rotateMode = RotateMode::Relative;
    right.value = {-36, 0};
    right.duration = 0.18f;
    right.rotateMode = RotateMode::Relative;
    home.value = {18, 0};
    home.duration = 0.1f;
    home.rotateMode = RotateMode::Relative;
    // The relative turns add up to 18 - 36 + 18 = 0, so a loop ends where it began and the lock
    // does not drift. One round takes 0.1 + 0.18 + 0.1 = 0.38 s.
    wiggle->allSequence = {left, right, home};
    wiggle->isLoop = true;
    wiggle->startFromZero = true;  // stopped, the lock stands upright again
    wiggle->PlayOnEnable = true;
    // Stays off until updateViewFromLockedToPlaying enables it; PlayOnEnable then starts the
    // wiggle.
    wiggle->SetEnabled(false);
    v.lockAnimation = wiggle;

    v.btn = root->AddComponent<Button>();
    v.btn->SetPressScale(0.94f);
    root->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    v.appearAnimationObject = AddScaleAnimationObject(root, "Appear", root, PopInKeys(), true)->node();
    v.disappearAnimationObject =
        AddScaleAnimationObject(root, "Disappear", root, PopOutKeys(), false)->node();
    // Comes last because the component keeps its own copy of v: a pointer filled in afterwards
    // would not reach it.
    root->AddComponent<WordSetBtn>(deps, pool, v);
    return root;
}

// --- pool ---

void WordSetObjectPool::OnCreate() {
    // The pool passes itself to the buttons it builds, which is how GoToThisSet gets at
    // buttonCanResponse. The buttons keep that pointer, so the pool must outlive them.
    pool_ = std::make_unique<ObjectPoolSimple>(
        node(), [this](Node* parent) { return BuildWordSetBtn(parent, resources_, deps_, this); });
}

// Gives null until OnCreate has made the inner pool, or when that pool yields no node. Only the
// scale is reset here, so the caller has to follow with setView to bind a series and clear old
// transitions.
WordSetBtn* WordSetObjectPool::New() {
    Node* n = pool_ ? pool_->New() : nullptr;
    if (!n) return nullptr;
    // A button back from a row may have been left shrunk by its exit animation.
    n->SetLocalScale(1);
    return n->GetComponent<WordSetBtn>();
}

// A null button is ignored, so a caller can pass on what New gave it without a test.
void WordSetObjectPool::Return(WordSetBtn* button) {
    if (pool_ && button) pool_->Return(button->node());
}

void WordSetObjectPool::Clear() {
    if (pool_) pool_->Clear();
}

}  // namespace wl
