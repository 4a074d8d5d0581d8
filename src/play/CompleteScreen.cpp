/*
 * Builds the level completion screen once and wires it together, leaving it hidden. The layout
 * supplies bare nodes. This code hangs the entry animations on them, then makes the next button,
 * the game view that drives the showing and the series progress, in that order because each needs
 * what came before. The controller sits on the root, outside the view that is switched on and off,
 * and keeps a pointer to the view through which it answers for the sun and the coin target.
 */
#include "play/CompleteScreen.h"

#include "base/LanguageService.h"
#include "content/GameConfig.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "play/BrilliancePointText.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/CompleteScreenLayout.h"
#include "play/CompletedLevelProgress.h"
#include "play/NextBtn.h"
#include "uikit/SequenceAnimation.h"

namespace wl {

namespace {

// Both components get the same value, so an element scaled by such a key keeps its proportions.
GUIKeyframe Key(float value, float duration, Ease ease = Ease::OutQuad) {
    GUIKeyframe k;
    k.value = {value, value};
    k.duration = duration;
    k.ease = ease;
    return k;
}

// An element that pops up from nothing each time it is shown.
void AddPop(Node* element, float delay = 0) {
    auto* pop = element->AddComponent<GUIObjectScaleSequenceAnimation>();
    pop->self = element;
    pop->startFromZero = true;
    pop->PlayOnEnable = true;
    pop->delay = delay;
    // Overshoots to 1.08 in 0.22 s and settles at 1 in another 0.12 s, so the pop lasts 0.34 s
    // after the delay.
    pop->allSequence = {Key(1.08f, 0.22f), Key(1, 0.12f, Ease::InOutQuad)};
}

// An element that fades in each time it is shown.
void AddFadeIn(Node* element) {
    auto* fade = element->AddComponent<GUIObjectFadeSequenceAnimation>();
    fade->selfGroup = element->GetComponent<CanvasGroup>();
    fade->startFromZero = true;
    fade->PlayOnEnable = true;
    fade->allSequence = {Key(1, 0.3f)};
}

}  // namespace

// Null until SetGameView() has been called, so a caller that asks before the screen is built gets
// no target.
Node* CompleteLevelViewController::sun() const {
    return view_ ? view_->sun() : nullptr;
}

void CompleteLevelViewController::SetCoinTarget(Node* target) {
    if (view_ && view_->nextBtn()) view_->nextBtn()->SetCoinTarget(target);
}

CompleteLevelViewController* BuildCompleteScreen(Node* canvas, CompleteScreenDeps deps) {
    Resources& resources = canvas->stage().resources();
    CompleteScreenNodes v = BuildCompleteScreenLayout(canvas, resources);

    auto* controller =
        v.root->AddComponent<CompleteLevelViewController>(&deps.scenes, deps.openMainDictionary);
    controller->SetView(v.viewGroup, v.view, v.sorting);

    GameConfig& config = deps.config;
    // The lambda reads Ready from the config at each call instead of copying it now, so the config
    // has to outlive this screen.
    v.pointText->node()->AddComponent<BrilliancePointText>(deps.data, v.pointText,
                                                           [&config] { return config.Ready; });
    AddPop(v.header);
    auto* sunLoop = v.sunPulse->AddComponent<GUIObjectScaleSequenceAnimation>();
    sunLoop->self = v.sunPulse;
    sunLoop->PlayOnEnable = true;
    sunLoop->isLoop = true;
    sunLoop->loops = -1;
    // One beat takes 2.2 s, 1.1 s up and 1.1 s down. It plays on the pulse node inside the sun, so
    // it multiplies with the sun's own growth: at a sun scale of 0.7 the face peaks at 0.742.
    sunLoop->allSequence = {Key(1.06f, 1.1f, Ease::InOutSine), Key(1, 1.1f, Ease::InOutSine)};
    sunLoop->finishToCompleteRotate = true;  // stopped, the sun rests at its own size
    sunLoop->completeSequence = Key(1, 0.15f);
    AddFadeIn(v.progress);
    AddPop(v.nextHolder);

    NextBtn::Parts np;
    np.nextTextObj = v.nextTextObj;
    np.collectObj = v.collectObj;
    np.collectText = v.collectText;
    np.coinGeneratePlace = v.coinGeneratePlace;
    np.btnImg = {static_cast<Graphic*>(v.next.face), v.nextEdge};
    np.btn = v.next.button;
    auto* nextBtn =
        v.next.node->AddComponent<NextBtn>(np, &deps.language, config, deps.coinSound.get(),
                                           deps.coinTarget.get(), canvas->stage().platform().random);
    if (v.nextText) v.nextText->SetText(deps.language.GetStringByKey("NEXT", "NEXT"));

    CompleteGameView::Parts gp;
    gp.header = v.header;
    gp.sun = v.sun;
    gp.progress = v.progress;
    gp.nextHolder = v.nextHolder;
    gp.sunPulse = v.sunPulse;
    gp.sunLoop = sunLoop;
    gp.levelText = v.levelText;
    gp.referenceText = v.referenceText;
    gp.nextBtn = nextBtn;
    // Taken out before deps is moved into the view, because the series progress below still needs
    // it.
    GameInfoHolder& info = deps.info;
    LanguageService* language = &deps.language;
    auto* view = v.view->AddComponent<CompleteGameView>(*controller, std::move(deps), gp);
    controller->SetGameView(view);

    CompletedLevelProgress::Parts pp{.seriesNameProgressText = v.seriesNameProgressText,
                                     .progressFill = v.progressFill->node(),
                                     .progressObject = v.progressObject,
                                     .seriesCompletedObject = v.seriesCompletedObject,
                                     .seriesCompletedText = v.seriesCompletedText};
    // The view settles firstCompletion() only when it is prepared for a showing, so the progress
    // is given a question to ask and not a value.
    v.progress->AddComponent<CompletedLevelProgress>(
        info, language, [view] { return view->firstCompletion(); }, pp);
    v.next.button->onClick.Add([view] { view->Continue(); });
    // The staged parts under the view are already off by themselves, so switching the view on
    // later brings none of them in until each gets its turn.
    v.view->SetActive(false);
    return controller;
}

}  // namespace wl
