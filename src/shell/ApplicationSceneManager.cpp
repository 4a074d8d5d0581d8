/*
 * Runs the game as a set of scenes, one presented at a time, each with a state object that is
 * built on first use and then kept. SwitchTo finds the state; the old one tells its view it will
 * disappear and hands over to the new one, whose view is told to appear, and listeners hear of the
 * change last. The states also answer the shared buttons through the interfaces they inherit,
 * acting on the manager or on hooks it holds. The background layer fades separately from the
 * switching.
 */
#include "shell/ApplicationSceneManager.h"

#include "content/GameData.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Log.h"

namespace wl {

void UISceneStateMachine::EnterFrom(UISceneStateMachine* fromState) {
    FromState = fromState;
    Next();
}

void UISceneStateMachine::Next() {
    // The controller is looked up when the timer fires, so one registered within that 0.1 s is
    // still told to appear.
    manager_.After(0.1, [this] {
        if (viewController) viewController->ViewWillAppear();
    });
}

void UISceneStateMachine::LeaveTo(UISceneStateMachine* toState) {
    if (viewController) viewController->ViewWillDisappear();
    ToState = toState;
    toState->EnterFrom(this);
}

namespace {

// An unset hook makes its button do nothing; calling an empty std::function would throw.
void Forward(const std::function<void()>& fn) {
    if (fn) fn();
}

class HomeStateMachine : public UISceneStateMachine, public IBack, public IInvite, public IChapters {
  public:
    using UISceneStateMachine::UISceneStateMachine;
    void OnBackBtnTap() override {
        if (!manager_.isChangingScene) manager_.Quit();
    }
    void OnInviteBtnTap() override {}
    void OnChaptersBtnTap() override { manager_.SwitchToSelectChapterScene(); }
};

class PlayStateMachine : public UISceneStateMachine,
                         public IBack,
                         public IDic,
                         public IBonusWords,
                         public IHint,
                         public IShuffle,
                         public IFan,
                         public IChapters {
  public:
    using UISceneStateMachine::UISceneStateMachine;
    void OnBackBtnTap() override { manager_.SwitchToHomeScene(); }
    void OnDictionaryBtnTap() override { Forward(manager_.playHooks().dictionary); }
    void OnBonusWordBtnTap() override { Forward(manager_.playHooks().bonusWords); }
    void OnHintBtnTap() override { Forward(manager_.playHooks().hint); }
    void OnShuffleBtnTap() override { Forward(manager_.playHooks().shuffle); }
    void OnFanBtnTap() override { Forward(manager_.playHooks().fan); }
    void OnChaptersBtnTap() override { Forward(manager_.playHooks().chapters); }
};

class CompleteGameStateMachine : public UISceneStateMachine, public IBack, public IDic {
  public:
    using UISceneStateMachine::UISceneStateMachine;
    void OnBackBtnTap() override {}
    void OnDictionaryBtnTap() override { Forward(manager_.completeDictionary()); }
};

// A screen whose back key leads to one other scene and that answers no other shared button.
template <SceneType To>
class BackToStateMachine : public UISceneStateMachine, public IBack {
  public:
    using UISceneStateMachine::UISceneStateMachine;
    void OnBackBtnTap() override { manager_.SwitchTo(To); }
};

class ChapterStateMachine : public UISceneStateMachine, public IBack {
  public:
    using UISceneStateMachine::UISceneStateMachine;
    void OnBackBtnTap() override { manager_.SwitchToHomeScene(); }
    // The chapter list fades in at once: its own controller waits 0.1 s.
    void Next() override {
        if (viewController) viewController->ViewWillAppear();
    }
};

// Back leaves the scripture views for the view they were opened from: the level in play, or home
// when the book list was opened there. Moving between the two views keeps that origin.
class BibleStateMachine : public UISceneStateMachine, public IBack {
  public:
    BibleStateMachine(ApplicationSceneManager& manager, SceneType type, IViewControllerDelegate* c)
        : UISceneStateMachine(manager, type, c), origin_(manager.bibleOrigin()) {}
    void EnterFrom(UISceneStateMachine* fromState) override {
        // A move between the two scripture views, or a re-entry with no source, keeps the old
        // origin: after Home, BibleSub, BibleMon, back still leads to Home.
        if (fromState && fromState->type() != SceneType::BibleSub && fromState->type() != SceneType::BibleMon)
            origin_ = fromState->type();
        UISceneStateMachine::EnterFrom(fromState);
    }
    void OnBackBtnTap() override {
        if (origin_ == SceneType::Home)
            manager_.SwitchToHomeScene();
        else
            manager_.SwitchToPlayGameScene();
    }

  private:
    // A reference into the manager, not a copy, so the states of this class share one origin
    // whichever of them was entered from outside.
    SceneType& origin_;
};

}  // namespace

ApplicationSceneManager::ApplicationSceneManager(GameData& data, std::function<void()> quit)
    : data_(data), quit_(std::move(quit)) {
    PublishInstance();
}

void ApplicationSceneManager::RegisterView(SceneType type, Node* sceneObject,
                                           IViewControllerDelegate* controller) {
    auto i = static_cast<size_t>(type);
    SceneObjects[i] = sceneObject;
    controllers_[i] = controller;
    // A state built before this call holds the controller pointer it was given then, so it has to
    // be updated here.
    if (states_[i]) states_[i]->viewController = controller;
}

void ApplicationSceneManager::SetBackgroundCanvas(Node* canvas, CanvasGroup* group) {
    BackgroundCanvas = canvas;
    backgroundCanvasGroup = group;
}

void ApplicationSceneManager::Start() {
    SwitchToHomeScene();
}

void ApplicationSceneManager::After(double seconds, std::function<void()> fn) {
    Invoke(seconds, std::move(fn));
}

void ApplicationSceneManager::Quit() {
    if (quit_) quit_();
}

SceneType ApplicationSceneManager::presentedScene() const {
    return _currentFSM ? _currentFSM->type() : SceneType::Undefined;
}

UISceneStateMachine* ApplicationSceneManager::State(SceneType type) {
    auto i = static_cast<size_t>(type);
    if (!states_[i]) {
        IViewControllerDelegate* c = controllers_[i];
        switch (type) {
// Each table row turns into a case that builds the state class named in that row, with the
// controller known so far; RegisterView can replace it later.
#define WL_SCENE_STATE(type_, value, name, view, canvas, method, State, ...) \
    case SceneType::type_:                                                   \
        states_[i] = std::make_unique<State>(*this, SceneType::type_, c);    \
        break;
            WL_SCENE_TABLE(WL_SCENE_STATE)
#undef WL_SCENE_STATE
            case SceneType::Undefined:
                return nullptr;
        }
    }
    return states_[i].get();
}

void ApplicationSceneManager::SwitchTo(SceneType type) {
    if (type == SceneType::Undefined) return;
    data_.SetCurrentView(SceneViewName(type));
    SetPresentingSceneFSM(State(type));
}

void ApplicationSceneManager::SetPresentingSceneFSM(UISceneStateMachine* next) {
    if (!next) return;
    UISceneStateMachine* current = _currentFSM;
    // Asking for the presented scene again only re-enters it: its view is told to appear once
    // more, but no change is announced. This test precedes the busy check, so it also applies in
    // the middle of a switch.
    if (next == current) {
        LogError("you're attempt getting into the same scene twice");
        current->EnterFrom(nullptr);
        return;
    }
    // A refused request is dropped, not queued: after a switch at 0 s, one at 0.5 s has no effect
    // and must be made again once the 0.6 s have passed.
    if (isWordFlying || isChangingScene) return;
    isChangingScene = true;
    Invoke(0.6, [this] { ResetIsChangingScene(); });
    // Set before the hand-over, so that view callbacks asking for the presented scene already get
    // the new one.
    _currentFSM = next;
    SceneType source = SceneType::Undefined;
    if (current) {
        // The new scene's node must be active before LeaveTo, because ChapterStateMachine calls
        // ViewWillAppear inside that very call instead of 0.1 s later.
        if (Node* object = SceneObjects[static_cast<size_t>(next->type())]) object->SetActive(true);
        source = current->type();
        current->LeaveTo(next);
    } else {
        if (Node* object = SceneObjects[static_cast<size_t>(next->type())]) object->SetActive(true);
        next->EnterFrom(nullptr);
    }
    onPresentingSceneChange(source, next->type());
}

// A show that comes while a hide is still fading wins: the layer fades back in rather than
// being switched off under the new view.
void ApplicationSceneManager::ShowBackgroundCanvas() {
    if (!BackgroundCanvas || (BackgroundCanvas->activeSelf() && !backgroundHiding_)) return;
    backgroundHiding_ = false;
    BackgroundCanvas->SetActive(true);
    if (backgroundCanvasGroup) {
        // Stops a running fade-out, whose OnComplete would otherwise switch the canvas off. Kill
        // finds it by the target given to SetTarget.
        stage().tweens().Kill(backgroundCanvasGroup);
        DOFade(backgroundCanvasGroup, 1, 0.5f)->SetTarget(backgroundCanvasGroup);
    }
}

void ApplicationSceneManager::HideBackgroundCanvas() {
    if (!BackgroundCanvas || !BackgroundCanvas->activeSelf() || backgroundHiding_) return;
    if (!backgroundCanvasGroup) {
        BackgroundCanvas->SetActive(false);
        return;
    }
    // The canvas stays active through the 0.5 s fade, so this flag is what tells a layer on its
    // way out from one that is there to stay.
    backgroundHiding_ = true;
    stage().tweens().Kill(backgroundCanvasGroup);
    DOFade(backgroundCanvasGroup, 0, 0.5f)->SetTarget(backgroundCanvasGroup).OnComplete([this] {
        backgroundHiding_ = false;
        BackgroundCanvas->SetActive(false);
    });
}

}  // namespace wl
