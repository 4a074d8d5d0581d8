#include "screens/HomeScreen.h"

#include "base/LanguageService.h"
#include "base/LanguageText.h"
#include "base/SystemInfoAccess.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/AspectFitter.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/PrefStore.h"
#include "screens/UIViewController.h"
#include "services/AnalyticsSink.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DynamicBackgrounds.h"
#include "uikit/Layout.h"
#include "uikit/ScaleComponents.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

HomeViewController::HomeViewController(SceneNavigator* scenes, PrefStore* prefs,
                                       UIViewController* coordinator, AnalyticsSink* analytics)
    // The home screen hides the shared backdrop itself, once its own fade has started.
    : ScreenController(scenes, ScreenStyle{ScreenStyle::Backdrop::Untouched}),
      prefs_(prefs),
      coordinator_(coordinator),
      analytics_(analytics) {
    PublishInstance();
}

void HomeViewController::OnCreate() {
    // The install funnel: the first run's first home screen.
    if (prefs_ && prefs_->GetInt("IsFirstIn_Tarnwick", 0) == 1 && GameConfig::IsInstallPlay) {
        // Moving the mark from 1 to 2 makes the test above fail from now on, so the event goes out
        // at most once for this mark. The mark moves even without an analytics sink, and a missing
        // key reads as 0 and does nothing.
        prefs_->SetInt("IsFirstIn_Tarnwick", 2);
        if (analytics_) analytics_->LogEvent("PageHome");
    }
}

// Undoes what the two fade hooks switched off last time: AfterAppearFade leaves the veil inactive
// and AfterDisappearFade the scene.
void HomeViewController::BeforeAppear() {
    if (BgImageObj) BgImageObj->SetActive(true);
    if (BGCanvas) BGCanvas->SetActive(true);
}

void HomeViewController::OnAppearStarted() {
    if (navigator()) navigator()->HideBackgroundCanvas();
    EnableAllWaitForPresentObjects();
    // Each showing: a day's reward that home was left before is still to come.
    Invoke(0.5, [this] {
        if (coordinator_) coordinator_->TryShowPopupViewOnLaunch();
    });
}

void HomeViewController::AfterAppearFade() {
    if (BgImageObj) BgImageObj->SetActive(false);
}

void HomeViewController::AfterDisappearFade() {
    DisableAllWaitForPresentObjects();
    // The front entry is the glow, by the order BuildHomeScreen gives the list. Its fade starts
    // from the current colour, so the alpha goes back to 0 here; otherwise the next show would
    // begin with the glow already lit.
    if (!waitForPresentObjects.empty() && waitForPresentObjects.front())
        if (auto* g = waitForPresentObjects.front()->graphic()) g->SetColor(g->color().WithAlpha(0));
    if (BGCanvas) BGCanvas->SetActive(false);
}

void HomeViewController::EnableAllWaitForPresentObjects() {
    for (Node* o : waitForPresentObjects) {
        if (!o) continue;
        // Switching off first forces a fresh enable. An object that was still active would not be
        // enabled again by SetActive(true) alone, and its PlayOnEnable animation would not
        // restart.
        o->SetActive(false);
        o->SetActive(true);
    }
}

void HomeViewController::DisableAllWaitForPresentObjects() {
    for (Node* o : waitForPresentObjects)
        if (o) o->SetActive(false);
}

HomeViewManager::HomeViewManager(HomeScreenDeps deps, Button* playBtn, Text* levelText)
    : deps_(deps), playBtn_(playBtn), LevelText(levelText) {}

void HomeViewManager::OnEnable() {
    playBtnClick = false;
    SetCaption();
    // The daily reward is on its way: the play button waits for it. Leaving home cancels the
    // wait, so it starts again on every showing, and the button comes back once the reward came.
    if (!playBtn_) return;
    const bool wait = deps_.coordinator.isPopupViewAboutToShow();
    playBtn_->node()->SetActive(!wait);
    if (wait) Invoke(2.5, [this] { EnablePlayBtn(); });
}

void HomeViewManager::Start() {
    language_ = deps_.language.ChangeLanguageEvent.Subscribe([this] { SetCaption(); });
    if (playBtn_) click_ = playBtn_->onClick.Subscribe([this] { Play(); });
}

void HomeViewManager::EnablePlayBtn() {
    if (playBtn_) playBtn_->node()->SetActive(true);
}

void HomeViewManager::SetCaption() {
    if (!LevelText) return;
    if (deps_.data.NeverPlayBefore()) {
        LevelText->SetText(deps_.language.GetStringByKey("PLAY", "PLAY"));
        return;
    }
    std::string text = deps_.language.GetStringByKey("Level", "Level {0}");
    if (auto p = text.find("{0}"); p != std::string::npos)
        text.replace(p, 3, std::to_string(deps_.data.UnlockLevel()));
    LevelText->SetText(text);
}

void HomeViewManager::Play() {
    if (playBtnClick) return;
    playBtnClick = true;
    GameData& data = deps_.data;
    if (data.NeverPlayBefore()) data.SetNeverPlayBefore(false);
    if (deps_.prefs.HasKey(data.IsAllLevelComplete())) {
        deps_.scenes.SwitchToSelectChapterScene();
        return;
    }
    if (deps_.levels.Count() > 0) deps_.info.SelectLevel(data.UnlockLevel());
    deps_.scenes.SwitchToPlayGameScene();
}

namespace {

// A looping scale pulse carried by its own object (restarted when the screen shows).
Node* AddPulse(Node* parent, Node* target, Vec2 low, Vec2 high, float half) {
    // The animation sits on a carrier instead of on its target, so it can be restarted by toggling
    // the carrier while the target stays visible.
    Node* carrier = parent->AddChild("Pulse");
    // Inactive before the animation is added, so that PlayOnEnable cannot start it while its
    // fields are still unset; EnableAllWaitForPresentObjects switches it on later.
    carrier->SetActive(false);
    auto* anim = carrier->AddComponent<GUIObjectScaleSequenceAnimation>();
    anim->self = target;
    anim->PlayOnEnable = true;
    anim->isLoop = true;
    anim->loops = -1;
    // One keyframe goes out to high and one comes back to low, each taking half. The play button's
    // 0.9 thus gives a cycle of 1.8 between scales 1 and 1.04, and ending on low lets the loop
    // repeat without a jump.
    anim->allSequence = {GUIKeyframe{high, half, true, Ease::InOutSine},
                         GUIKeyframe{low, half, true, Ease::InOutSine}};
    return carrier;
}

// The books button: opens the scripture collection at its list of books, its caption following
// the player's language. It lives on the screen's root, so that its own wait below is not
// cancelled with the button it hides; leaving home cancels it, so it starts on every showing.
class BooksButton : public Component {
  public:
    BooksButton(SceneNavigator* scenes, LanguageService* language, UIViewController* coordinator,
                Button* button, Text* caption)
        : scenes_(scenes),
          language_(language),
          coordinator_(coordinator),
          button_(button),
          caption_(caption) {}

  protected:
    void OnEnable() override {
        // Like the play button, it waits while the daily reward is on its way, so that the reward
        // does not come up over the book list.
        const bool wait = coordinator_ && coordinator_->isPopupViewAboutToShow();
        button_->node()->SetActive(!wait);
        if (wait) Invoke(2.5, [this] { button_->node()->SetActive(true); });
    }
    void Awake() override {
        SetCaption();
        if (language_) language_sub_ = language_->ChangeLanguageEvent.Subscribe([this] { SetCaption(); });
        click_ = button_->onClick.Subscribe([this] {
            if (scenes_) scenes_->SwitchToBibleMonScene();
        });
    }

  private:
    void SetCaption() {
        if (caption_) caption_->SetText(language_ ? language_->GetStringByKey("Books", "Books") : "Books");
    }
    SceneNavigator* scenes_;
    LanguageService* language_;
    UIViewController* coordinator_;
    // Used without a check, so it must not be null; the other pointers here may be.
    Button* button_;
    Text* caption_;
    Subscription click_, language_sub_;
};

}  // namespace

HomeViewController* BuildHomeScreen(Node* canvas, const HomeScreenDeps& deps) {
    Resources& res = canvas->stage().resources();
    Node* root = AddNode(canvas, "HomeView", Place::Fill());
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(0);

    // The morning scene, and the paler copy that carries the entrance.
    Node* bg = AddNode(root, "BGCanvas", Place::Fill());
    auto* picture = bg->AddComponent<Image>(res.LoadSprite("Sprites/bg/dawn"));
    picture->SetRaycastTarget(true);  // swallows touches that miss the buttons
    // The morning covers the whole window and, on a capable device, lives.
    bg->AddComponent<AspectFitter>();
    bg->AddComponent<AspectRatioFillView>();
    const auto& scenes = AmbientSceneLayouts();
    if (auto it = scenes.find("dawn"); it != scenes.end() && deps.ambientRandom) {
        Node* decoration = SystemInfoAccess::isDeviceHighPerformance
                               ? AddAmbientDecoration(bg, it->second, res, *deps.ambientRandom)
                               : nullptr;
        bg->AddComponent<AmbientDecorationSwitch>(it->second, res, *deps.ambientRandom, decoration);
    }
    picture->SetColorRole(ColorRole::Backdrop);
    Node* bgImage = AddNode(root, "BgImageObj", Place::Fill());
    auto* veil = bgImage->AddComponent<RoundedRect>(Color::White().WithAlpha(0.35f), 0);
    veil->SetRaycastTarget(false);
    StretchBeyondFrame(bgImage);

    // The name of the game under its lamp.
    Node* logo = AddNode(root, "Logo", Place::Top({900, 620}, 250));
    Node* glow = AddNode(logo, "Glow", Place::Top({420, 420}, 0));
    auto* glowImage =
        glow->AddComponent<Image>(res.LoadSprite("Sprites/icons/glow"), style::Gold().WithAlpha(0));
    glowImage->SetRaycastTarget(false);
    // The glow fades in each time the screen shows (from the transparent colour it was made with).
    auto* glowFade = glow->AddComponent<GUIAlphaSequenceAnimation>();
    glowFade->PlayOnEnable = true;
    glowFade->allSequence = {GUIKeyframe{{0.9f, 0}, 0.8f}};
    AddIcon(logo, "Lamp", Place::Top({260, 260}, 70), res, "Sprites/icons/lamp");
    Node* star = AddNode(logo, "StarBtn", Place::Top({96, 96}, 40));
    star->SetAnchoredPosition({200, -40});
    star->AddComponent<Image>(res.LoadSprite("Sprites/icons/sparkle"), Color::White())
        ->SetRaycastTarget(false);
    auto* title = AddLabel(logo, "Title", Place::Top({900, 150}, 350), style::kDisplayFont, 128,
                           style::TitleBlue(), TextAnchor::MiddleCenter, "Wordlamp");
    title->SetWrap(false);
    Announced(title);
    auto* tagline = AddLabel(logo, "Tagline", Place::Top({900, 80}, 500), style::kBodyFont, 44,
                             style::TitleBlue().WithAlpha(0.8f), TextAnchor::MiddleCenter,
                             "Find the words of the passage");
    tagline->SetBestFit(true, 36, 44);
    Announced(tagline);
    tagline->node()->AddComponent<LanguageText>("Home", "HomeTagline");

    // The play button, breathing gently.
    PillButton play = AddPillButton(root, "PlayButton", Place::Centre({640, 190}, {0, -330}),
                                    style::ButtonGreen(), "PLAY", 80);
    // Under it, the way to the passages collected so far.
    PillButton books = AddPillButton(root, "BooksButton", Place::Centre({440, 128}, {0, -560}),
                                     Color::Hex("E8A33D"), "Books", 52, &res, "Sprites/icons/scroll");

    auto* controller = root->AddComponent<HomeViewController>(&deps.scenes, &deps.prefs, &deps.coordinator,
                                                              deps.analytics.get());
    controller->SetView(group, root, canvas->GetComponent<SortingOverride>());
    controller->BGCanvas = bg;
    controller->BgImageObj = bgImage;
    Node* decorations = root->AddChild("Decorations");
    controller->waitForPresentObjects = {glow, AddPulse(decorations, glow, {1, 1}, {1.12f, 1.12f}, 1.4f),
                                         AddPulse(decorations, play.node, {1, 1}, {1.04f, 1.04f}, 0.9f),
                                         AddPulse(decorations, star, {0.8f, 0.8f}, {1.15f, 1.15f}, 0.7f)};
    // The star shrinks away as the screen leaves.
    controller->onViewWillDisappear.Add([star] { DOScale(star, 0.0f, 0.15f); });
    controller->onViewWillAppear.Add([star] { star->SetLocalScale(1); });
    play.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::play_click);
    root->AddComponent<HomeViewManager>(deps, play.button, play.caption);
    books.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    root->AddComponent<BooksButton>(&deps.scenes, &deps.language, &deps.coordinator, books.button,
                                    books.caption);
    root->SetActive(false);
    return controller;
}

}  // namespace wl
