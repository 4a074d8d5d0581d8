// The guide panels as lists of elements: a soft shade over the screen (the control a lesson
// points at is lifted above it by its owner), a white card with the lesson's text, and the
// lesson's own pieces (an arrow, the finger and cut-out, a button).
#include "tutorials/GuideLayouts.h"

#include <map>

#include "base/LanguageService.h"
#include "board/Board.h"
#include "board/PickupedLetterHandler.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "tutorials/GuideAnim.h"
#include "tutorials/GuideLift.h"
#include "tutorials/GuidePanels.h"
#include "tutorials/GuideViewController.h"
#include "uikit/BackKeyGuard.h"
#include "uikit/Layout.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

constexpr float kShade = 0.55f;
constexpr float kCardWidth = 940;
constexpr float kTextSize = 46;

struct Frame {
    Node* root = nullptr;
    Text* text = nullptr;
    Node* card = nullptr;
};

// While a guide shows, the back key is the guide's: it never reaches the screen below.
void HoldBackKey(GuideViewController& c, Node* root) {
    if (c.deps().backKey) root->AddComponent<DisableApplicationEscape>(*c.deps().backKey);
}

std::string Localised(GuideViewController& c, const char* key, const char* fallback) {
    return c.deps().language.GetStringByKey(key, fallback);
}

// The guide's root over the whole canvas, inactive: its script, the back key's hold and the shade.
Node* AddRoot(GuideViewController& c, Node* parent, const char* name, const char* type, float shade) {
    Node* root = AddNode(parent, name, Place::Fill());
    root->SetActive(false);
    root->AddComponent<CanvasGroup>();
    // A lesson's texts grow with the player's text size.
    root->AddComponent<FollowTextScale>();
    HoldBackKey(c, root);
    root->AddComponent<GuideViewScript>(c, type, c.deps().popups);
    AddShade(root, "Shade", shade);
    return root;
}

// A white card with the lesson's text.
Text* AddTextCard(Node* parent, const Place& place, const std::string& text) {
    RoundedRect* card = AddCard(parent, "Card", place);
    Text* label = AddLabel(card->node(), "Text", Place::Fill(48, 30, 48, 30), style::kBodyFont, kTextSize,
                           style::TitleBlue(), TextAnchor::MiddleCenter, text);
    label->SetWrap(true);
    label->SetLineSpacing(1.15f);
    Announced(label);
    // Longer translations shrink to fit, never below the smallest size the game uses.
    label->SetBestFit(true, 36, kTextSize);
    return label;
}

// A root with its text card placed by `card`.
Frame AddFrame(GuideViewController& c, Node* parent, const char* name, const char* type, const Place& card,
               const std::string& text, float shade = kShade) {
    Frame f;
    f.root = AddRoot(c, parent, name, type, shade);
    f.text = AddTextCard(f.root, card, text);
    f.card = f.text->node()->parent();
    return f;
}

// An arrow that bobs above the control it points at.
void AddArrow(Node* parent, Node* root, std::function<Node*()> target) {
    Node* arrow = AddNode(parent, "Arrow", Place::Centre({120, 120}));
    Image* icon = AddIcon(arrow, "ArrowImage", Place::Centre({120, 120}), parent->stage().resources(),
                          "Sprites/icons/arrow");
    icon->SetRaycastTarget(false);
    DOAnchorPosY(icon->node(), 24, 0.55f)
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(icon->node());
    root->AddComponent<GuideArrow>(arrow, std::move(target), 130);
}

std::function<Node*()> TargetOf(GuideViewController& c, GuideTarget t) {
    return [&c, t]() -> Node* { return c.deps().target ? c.deps().target(t) : nullptr; };
}

Node* PowerUpPanel(GuideViewController& c, Node* parent, const char* name, const char* type,
                   PowerUpGuide::Kind kind, GuideTarget target, const char* key, const char* fallback) {
    // The text covers the passage: the board stays in sight for the power-up's effect.
    Frame f =
        AddFrame(c, parent, name, type, Place::Top({kCardWidth, 290}, 410), Localised(c, key, fallback));
    AddArrow(f.root, f.root, TargetOf(c, target));
    f.root->AddComponent<PowerUpGuide>(kind, c.deps().play, c.deps().coins);
    return f.root;
}

Node* BonusWordPanel(GuideViewController& c, Node* parent) {
    Node* root = AddRoot(c, parent, "BonusWordFirstFoundGuide", guide::kFirstFoundBonusWord, kShade);
    // The container stands on the bottom edge and the banner lifts it; its card covers the passage.
    Node* container =
        AddNode(root, "Container", Place::At({0.5f, 0}, {kCardWidth, 10}, {0, 0}).Pivot({0.5f, 0}));
    AddTextCard(container, Place::Bottom({kCardWidth, 230}, 1180),
                Localised(c, "BonusGuide",
                          "You found a bonus word! Bonus words pay coins when you finish the level."));
    Node* arrowParent = AddNode(root, "ArrowParent", Place::Fill());
    AddArrow(arrowParent, root, TargetOf(c, GuideTarget::BonusWords));
    root->AddComponent<BonusWordGuide>(c.deps().play, c.deps().ads, container);
    return root;
}

Node* FirstEnterGamePanel(GuideViewController& c, Node* parent) {
    // A lighter shade: the letters stay readable, the word in the cut-out stands out.
    Frame f = AddFrame(c, parent, "FirstEnterGame_New", guide::kFirstEnterGame1,
                       Place::Centre({kCardWidth, 220}, {0, 600}), "", 0.5f);
    f.root->GetComponent<GuideViewScript>()->closableByBack = false;
    // The cut-out: a bright capsule under the lifted letters of the current word.
    RoundedRect* hole = AddNode(f.root, "LineHole", Place::Centre({100, 100}))
                            ->AddComponent<RoundedRect>(Color{1, 1, 1, 0.92f}, 999);
    hole->SetOutline(8, style::Gold());
    hole->SetRaycastTarget(false);
    hole->node()->SetActive(false);
    hole->node()->SetSiblingIndex(1);  // above the shade, below the card
    // The finger swipes above the letters and lets every touch through.
    Node* finger = AddNode(f.root, "Figer", Place::Centre({170, 170}).Pivot({0.33f, 0.9f}));
    finger->AddComponent<GuideLayer>(kGuideFingerOrder)->SetTouchable(false);
    Image* hand = AddIcon(finger, "Hand", Place::Fill(), f.root->stage().resources(), "Sprites/icons/finger");
    hand->SetRaycastTarget(false);
    finger->SetActive(false);
    GuideLayer* cardLayer = f.card->AddComponent<GuideLayer>(kGuideLiftOrder);
    cardLayer->SetTouchable(false);
    auto* anim = f.root->AddComponent<GuideAnim>(c.deps().levels, c.deps().language, c.deps().board,
                                                 GuideAnim::Parts{f.text, f.card, finger, hole->node()});
    f.root->AddComponent<FirstEnterGameGuideView>(*anim,
                                                  c.deps().board ? c.deps().board->letters() : nullptr);
    return f.root;
}

Node* FirstEnterGame2Panel(GuideViewController& c, Node* parent) {
    Frame f = AddFrame(c, parent, "FirstEnterGame_2New", guide::kFirstEnterGame2,
                       Place::Centre({kCardWidth, 470}, {0, 80}),
                       Localised(c, "PlayGuideDone",
                                 "Well done! You found every word. Each passage you finish is kept in your "
                                 "book of scriptures."),
                       0.4f);
    f.root->GetComponent<GuideViewScript>()->closableByBack = false;
    f.text->node()->SetStretch(48, 160, 48, 36);
    auto* tips = f.root->AddComponent<TipsView>();
    PillButton ok = AddPillButton(f.card, "GotItButton", Place::Bottom({360, 110}, 36), style::ButtonGreen(),
                                  Localised(c, "GOT_IT", "GOT IT"), 52);
    ok.button->onClick.Add([tips] { tips->GotIt(); });
    return f.root;
}

Node* FirstCompleteOneSeriesPanel(GuideViewController& c, Node* parent) {
    Frame f =
        AddFrame(c, parent, "FirstCompleteOneSeries", guide::kFirstCompleteOneScript,
                 Place::Bottom({kCardWidth, 430}, 260),
                 Localised(c, "SeriesGuide", "You finished your first series! Let's go on to the next one."));
    f.text->node()->SetStretch(48, 160, 48, 36);
    auto* view =
        f.root->AddComponent<FirstCompleteOneSeriesView>(c.deps().chapters, c.deps().info, c.deps().scenes);
    PillButton go = AddPillButton(f.card, "SeriesGuideGoButton", Place::Bottom({360, 110}, 36),
                                  style::ButtonGreen(), Localised(c, "GO", "GO!"), 52);
    go.button->onClick.Add([view] { view->DisposeAndGo(); });
    AddArrow(f.root, f.root, TargetOf(c, GuideTarget::CurrentSeries));
    return f.root;
}

}  // namespace

GuidePanelBuilder FindGuidePanel(const std::string& name) {
    using K = PowerUpGuide::Kind;
    static const std::map<std::string, GuidePanelBuilder> panels = {
        {"FirstEnterGame_New", FirstEnterGamePanel},
        {"FirstEnterGame_2New", FirstEnterGame2Panel},
        {"UseShuffleGuide",
         [](GuideViewController& c, Node* p) {
             return PowerUpPanel(c, p, "UseShuffleGuide", guide::kShuffle, K::Shuffle, GuideTarget::Shuffle,
                                 "ShuffleGuide", "Tap shuffle to turn the board around. It is always free!");
         }},
        {"UseHintGuide",
         [](GuideViewController& c, Node* p) {
             return PowerUpPanel(c, p, "UseHintGuide", guide::kHint, K::Hint, GuideTarget::Hint, "HintGuide",
                                 "Stuck? A hint shows you a hidden word. This one is free!");
         }},
        {"UseFanGuide",
         [](GuideViewController& c, Node* p) {
             return PowerUpPanel(c, p, "UseFanGuide", guide::kFan, K::Fan, GuideTarget::Fan, "FanGuide",
                                 "The fan blows away letters that belong to no word. Try it for free!");
         }},
        {"BonusWordFirstFoundGuide", BonusWordPanel},
        {"FirstCompleteOneSeries", FirstCompleteOneSeriesPanel},
    };
    auto it = panels.find(name);
    return it == panels.end() ? GuidePanelBuilder{} : it->second;
}

}  // namespace wl
