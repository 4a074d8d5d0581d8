/*
 * Builds the rating dialog's node tree and wires it to a RateView. The tree has two separate parts
 * under one root, the dialog body and the wait card, so that RateView can hide the first for the
 * screenshot and still show the second. Stars, buttons and shake carriers are handed to the view
 * through its public fields and click callbacks. The whole tree is made while the root is
 * inactive.
 */
#include "base/LanguageText.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "play/RateView.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

// The view keeps a copy of deps.view, but that struct holds references, so the services behind it
// must outlive the view. The canvas must already belong to a stage, which supplies the sprites.
Node* BuildRateView(Node* popupCanvas, const RateViewDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    Node* root = AddNode(popupCanvas, "RateView", Place::Fill());
    root->SetActive(false);  // on the stack only when the coordinator shows it
    auto* view = root->AddComponent<RateView>(deps.view);
    view->star = res.LoadSprite("Sprites/icons/star");
    view->noStar = res.LoadSprite("Sprites/icons/star_empty");

    // The visible body: shade and card. It hides for the screenshot, which shows the game behind.
    DialogFrame f = AddDialogFrame(root, "MainView", {920, 820}, res, "Rate", "RateTitle",
                                   "Enjoying the game?", "RateCloseButton");
    f.shade->SetColor(f.shade->color().WithAlpha(0.8f));
    // The body is active in its own right but stays unseen until the root is switched on.
    f.root->SetActive(true);
    view->mainViewObj = f.root;
    view->appearAnimationObject = f.appear;
    Place textPlace = Place::TopStrip(90, 180);
    textPlace.size.x = -100;
    Text* text = AddLabel(f.card, "Text", textPlace, style::kBodyFont, 48, style::BodyText(),
                          TextAnchor::MiddleCenter, "Tap a star to rate us.");
    text->SetBestFit(true, 36, 48);
    Announced(text);
    text->node()->AddComponent<LanguageText>("Rate", "RateText");

    Node* stars = AddNode(f.card, "Stars", Place::Top({820, 170}, 320));
    for (int i = 0; i < RateView::kStars; ++i) {
        const std::string name = "Star_" + std::to_string(i + 1);
        // The offsets run -328, -164, 0, 164 and 328, which centres the row on the middle star. At
        // 150 wide the stars leave gaps of 14 and span 806 of the 820 available.
        Node* s = AddNode(stars, name.c_str(), Place::At({0.5f, 0.5f}, {150, 150}, {(i - 2) * 164.0f, 0}));
        auto* image = s->AddComponent<Image>(view->noStar);
        image->SetRaycastTarget(true);
        view->starImages[static_cast<size_t>(i)] = image;
        auto* button = s->AddComponent<Button>();
        button->SetPressScale(0.9f);
        // Passes the zero-based index, although the node names count from 1. The captured i is a
        // copy, so each star keeps its own number.
        button->onClick.Add([view, i] { view->SetStarNumber(i); });
        s->AddComponent<AFXButton>(deps.sound, UIAFX::ui_click);
        // The shake: a quick wobble that repeats while its carrier is on.
        Node* shake = AddNode(stars, (name + "Shake").c_str(), Place::Centre({1, 1}));
        // Switched off before the animation is added, so that PlayOnEnable does not set the star
        // wobbling while the view is built.
        shake->SetActive(false);
        auto* wobble = shake->AddComponent<GUIObjectRotateSequenceAnimation>();
        // The animation lives on the carrier but turns the star. Switching the carrier off
        // therefore stops the shake without hiding the star or its button.
        wobble->self = s;
        wobble->PlayOnEnable = true;
        wobble->isLoop = true;
        wobble->loops = -1;
        // One round goes to 14, over to -14 and back to 0 in 0.06 + 0.12 + 0.06 = 0.24 seconds, so
        // RateView::kShakeSeconds of 0.5 leaves time for about two.
        wobble->allSequence = {GUIKeyframe{{14, 0}, 0.06f, true, Ease::OutQuad},
                               GUIKeyframe{{-14, 0}, 0.12f, true, Ease::InOutQuad},
                               GUIKeyframe{{0, 0}, 0.06f, true, Ease::InQuad}};
        // Same index as the star's image; ShakeStars() looks at the last slot to tell whether a
        // shake is running.
        view->starRotationController[static_cast<size_t>(i)] = shake;
    }

    PillButton submit = AddPillButton(f.card, "SubmitButton", Place::Bottom({560, 160}, 70),
                                      style::ButtonGreen(), "SUBMIT", 64);
    submit.caption->node()->AddComponent<LanguageText>("Rate", "SUBMIT");
    submit.button->onClick.Add([view] { view->Submit(); });
    submit.node->AddComponent<AFXButton>(deps.sound, UIAFX::ui_click);
    WireCloseButton(
        f, [view] { view->CloseView(); }, deps.sound, UIAFX::close_click);

    // "Please wait" while the mail is made, on its own: the body is hidden then.
    Node* wait = AddNode(root, "WaitASecond", Place::Centre({620, 170}));
    AddCard(wait, "Face", Place::Fill());
    AddLabel(wait, "Text", Place::Fill(30, 0, 30, 0), style::kBodyFont, 52, style::TitleBlue(),
             TextAnchor::MiddleCenter, "Please wait...")
        ->node()
        ->AddComponent<LanguageText>("Common", "please_wait");
    wait->SetActive(false);
    // RateView shows this card between the screenshot and the end of the file's creation, and
    // hides it on failure too.
    view->waitASecondObj = wait;
    root->SetActive(false);
    return root;
}

}  // namespace wl
