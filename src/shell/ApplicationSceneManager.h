#pragma once
// The switch between the main views (uikit/SceneTable.h). Each view has one state object that decides where
// the back key leads and which shared buttons it answers; presenting a state tells the outgoing view to
// disappear and the incoming one to appear 0.1 s later. A switch is refused during a word flight and for 0.6
// s after the previous one. After every switch onPresentingSceneChange tells the coordinator and the
// application controller what changed.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class ApplicationSceneManager;
class CanvasGroup;
class GameData;

// The base of the states: the view it shows and where it was entered from and left for.
class UISceneStateMachine : public SceneState {
  public:
    UISceneStateMachine(ApplicationSceneManager& manager, SceneType type,
                        IViewControllerDelegate* viewController)
        : viewController(viewController), manager_(manager), type_(type) {}
    SceneType type() const override { return type_; }

    virtual void EnterFrom(UISceneStateMachine* fromState);
    // Makes the view appear 0.1 s later.
    virtual void Next();
    virtual void LeaveTo(UISceneStateMachine* toState);

    IViewControllerDelegate* viewController;
    UISceneStateMachine* FromState = nullptr;
    UISceneStateMachine* ToState = nullptr;

  protected:
    ApplicationSceneManager& manager_;

  private:
    SceneType type_;
};

class ApplicationSceneManager : public Component,
                                public SceneNavigator,
                                public SingleInstance<ApplicationSceneManager> {
  public:
    // Where the play state sends the buttons it answers (the play view's events and actions).
    struct PlayHooks {
        std::function<void()> hint, shuffle, fan, dictionary, bonusWords, chapters;
    };
    ApplicationSceneManager(GameData& data, std::function<void()> quit);

    void RegisterView(SceneType type, Node* sceneObject, IViewControllerDelegate* controller);
    void SetBackgroundCanvas(Node* canvas, CanvasGroup* group);
    void SetPlayHooks(PlayHooks hooks) { playHooks_ = std::move(hooks); }
    void SetCompleteDictionary(std::function<void()> dictionary) {
        completeDictionary_ = std::move(dictionary);
    }

    // SceneNavigator: presents the scene's state (made the first time from its row of the table).
    void SwitchTo(SceneType type) override;
    void ShowBackgroundCanvas() override;
    void HideBackgroundCanvas() override;
    void IsLevelCompletedSetToFalse() override { isLevelCompleted = false; }
    void OnWordFlying() override { isWordFlying = true; }
    void OnWordStopFlying() override { isWordFlying = false; }
    SceneType presentedScene() const override;
    SceneState* PresentingSceneFSM() const override { return _currentFSM; }
    // The object a scene shows (none before it is registered).
    Node* SceneObject(SceneType type) const {
        return type == SceneType::Undefined ? nullptr : SceneObjects[static_cast<size_t>(type)];
    }

    void SetPresentingSceneFSM(UISceneStateMachine* state);
    void OnLevelCompleted() { isLevelCompleted = true; }
    void ResetIsChangingScene() { isChangingScene = false; }
    void Quit();
    // Runs `fn` after `seconds` of frame time on the manager's clock.
    void After(double seconds, std::function<void()> fn);
    const PlayHooks& playHooks() const { return playHooks_; }
    const std::function<void()>& completeDictionary() const { return completeDictionary_; }
    // Where back leaves the scripture views for (the view they were opened from).
    SceneType& bibleOrigin() { return bibleOrigin_; }

    Event<SceneType, SceneType> onPresentingSceneChange;
    bool isWordFlying = false;
    bool isLevelCompleted = false;
    bool isChangingScene = false;

  protected:
    void Start() override;

  private:
    UISceneStateMachine* State(SceneType type);
    GameData& data_;
    std::function<void()> quit_;
    std::array<Node*, kSceneTypeCount> SceneObjects{};
    std::array<IViewControllerDelegate*, kSceneTypeCount> controllers_{};
    std::array<std::unique_ptr<UISceneStateMachine>, kSceneTypeCount> states_;
    SceneType bibleOrigin_ = SceneType::GamePlay;  // where back leaves the scripture views for
    Node* BackgroundCanvas = nullptr;
    CanvasGroup* backgroundCanvasGroup = nullptr;
    bool backgroundHiding_ = false;
    UISceneStateMachine* _currentFSM = nullptr;
    PlayHooks playHooks_;
    std::function<void()> completeDictionary_;
};

}  // namespace wl
