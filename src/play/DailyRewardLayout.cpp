/*
 * Builds the node tree of the daily reward panel and returns the controller that runs it. The
 * title, message and three gift boxes are placed first, then the sparkles, the coin and half-price
 * displays and the two buttons, which all start inactive. Pointers to the pieces the controller
 * needs are gathered in Parts along the way. The root is switched off before the controller is
 * added, and the two button handlers come last because they capture the controller.
 */
#include "base/LanguageService.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Random.h"
#include "play/DailyReward.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

// The meaning of `value` depends on the animation that plays it: the scale sequence below puts a
// factor in both components, the rotation sequence uses the first and leaves the second at 0.
GUIKeyframe Key(Vec2 value, float duration, Ease ease = Ease::InOutSine) {
    GUIKeyframe k;
    k.value = value;
    k.duration = duration;
    k.ease = ease;
    return k;
}

DailyRewardBox* AddGiftBox(Node* parent, int i, Resources& res) {
    const std::string name = "GiftBox_" + std::to_string(i + 1);
    // With i = 0, 1, 2 the centres fall at x = -290, 0 and 290, so boxes 250 wide stand 40 apart.
    // The formula centres a row of three only; another count needs another offset.
    Node* n =
        AddNode(parent, name.c_str(), Place::Centre({250, 250}, {static_cast<float>(i - 1) * 290, -20}));
    auto* group = n->AddComponent<CanvasGroup>();
    auto* glow = AddIcon(n, "Glow", Place::Fill(-40, -40, -40, -40), res, "Sprites/icons/glow",
                         style::Gold().WithAlpha(0.5f));
    // The glow reaches 40 past the box, right up to its neighbour, so it must not take touches.
    // The gift picture is the press target.
    glow->SetRaycastTarget(false);
    auto* gift = AddIcon(n, "Gift", Place::Fill(), res, "Sprites/icons/gift");
    gift->SetRaycastTarget(true);
    auto* mask = AddNode(n, "Mask", Place::Fill(10, 10, 10, 10))
                     ->AddComponent<RoundedRect>(Color::White().WithAlpha(0), 40);
    mask->SetRaycastTarget(false);
    auto* button = n->AddComponent<Button>();
    button->SetPressScale(0.95f);
    // Idle: each box breathes a little, out of step with the others.
    auto* idle = n->AddComponent<GUIObjectScaleSequenceAnimation>();
    idle->self = n;
    idle->PlayOnEnable = true;
    idle->isLoop = true;
    idle->loops = -1;
    // One breath lasts 0.6 + 0.6 = 1.2 s; delays of 0, 0.25 and 0.5 s keep the three boxes apart.
    idle->delay = 0.25f * static_cast<float>(i);
    idle->allSequence = {Key({1.06f, 1.06f}, 0.6f), Key({1, 1}, 0.6f)};
    // Opened: it rocks from side to side.
    auto* rock = n->AddComponent<GUIObjectRotateSequenceAnimation>();
    rock->self = n;
    rock->PlayOnEnable = true;
    rock->isLoop = true;
    rock->loops = -1;
    // The middle swing covers twice the angle in twice the time, so the pace stays even. The
    // sequence ends at 0, where it began, so a 0.48 s loop repeats without a jump.
    rock->allSequence = {Key({8, 0}, 0.12f), Key({-8, 0}, 0.24f), Key({0, 0}, 0.12f)};
    // Disabled because PlayOnEnable is set: enabling the component through rotateAnimation is what
    // starts the rocking.
    rock->SetEnabled(false);
    auto* box = n->AddComponent<DailyRewardBox>();
    box->btn = button;
    box->canvasGroup = group;
    box->giftBoxMask = mask;
    box->selfRect = n;
    box->rotateAnimation = rock;
    box->scaleAnimation = idle;
    // The raw pointer is sound because the button and the box sit on the same node.
    button->onClick.Add([box] { box->Select(); });
    return box;
}

}  // namespace

DailyRewardViewController* BuildDailyRewardPanel(Node* canvas, DailyRewardDeps deps) {
    Resources& res = canvas->stage().resources();
    LanguageService* lang = deps.language;
    auto text = [lang](const char* key, const char* fallback) {
        return lang ? lang->GetStringByKey(key, fallback) : std::string(fallback);
    };
    Node* root = AddNode(canvas, "DailyRewardPanel", Place::Fill());
    root->AddComponent<FollowTextScale>();  // its texts grow with the player's text size
    AddShade(root, "Shade", 0.62f);
    RoundedRect* card = AddCard(root, "Card", Place::Centre({940, 1160}, {0, 20}));
    card->SetGradient(Color::White(), Color::Hex("FFF6DC"));
    Node* c = card->node();

    PillButton title = AddPillButton(c, "Title", Place::Top({560, 120}, -60), style::Gold(),
                                     text("DailyGift", "Daily Gift"), 56);
    // The title borrows the pill button's look only, so both the press and its feedback are turned
    // off.
    title.button->SetInteractable(false);
    title.feedback->SetEnabled(false);
    Announced(title.caption);

    DailyRewardViewController::Parts p;
    p.msgText = AddLabel(c, "Message", Place::Centre({820, 110}, {0, 330}), style::kDisplayFont, 54,
                         style::TitleBlue(), TextAnchor::MiddleCenter, text("PickABox", "Pick a gift box!"));
    // A longer translation shrinks to fit, from 54 down to 36 at the smallest.
    p.msgText->SetBestFit(true, 36, 54);
    Announced(p.msgText);

    Node* boxes = AddNode(c, "Boxes", Place::Centre({900, 300}, {0, 0}));
    // Filled from left to right, so an index in candicateBoxs is also the place in the row.
    for (int i = 0; i < 3; ++i) p.candicateBoxs.push_back(AddGiftBox(boxes, i, res));

    // Sparkles while the box opens.
    Node* sparkle = AddNode(c, "Sparkles", Place::Centre({10, 10}, {0, -20}));
    ParticleSettings burst;
    burst.sprite = res.LoadSprite("Sprites/icons/sparkle");
    burst.color = style::Gold();
    burst.size = 48;
    burst.endSizeFactor = 0.3f;
    burst.lifetime = 0.9f;
    burst.speedMin = 220;
    burst.speedMax = 620;
    burst.gravity = {0, -300};
    // The seed takes one value from deps.random, the generator the controller also receives.
    // Moving or removing this call shifts the values drawn after it.
    auto* particles = sparkle->AddComponent<Particles>(burst, deps.random.NextU64());
    particles->SetRaycastTarget(false);
    // Fires 30 sparks each time its node is activated, so showing the sparkles takes no more than
    // SetActive(true). `p` is assigned after the component is added; the null check covers an
    // OnEnable that comes before that.
    struct Burst : Component {
        Particles* p = nullptr;
        void OnEnable() override {
            if (p) p->Burst(30);
        }
    };
    sparkle->AddComponent<Burst>()->p = particles;
    sparkle->SetActive(false);
    p.particleObjects = {sparkle};

    // A coin reward: the spinning coin with its amount.
    Node* coin = AddNode(c, "RewardCoin", Place::Centre({300, 300}, {0, 0}));
    p.rotateCoinObject = coin;
    p.rotateCoinCanvasGroup = coin->AddComponent<CanvasGroup>();
    // Starts invisible and at 0.6 of its size, as the half-price card below does, so a reveal has
    // to raise both alpha and scale besides activating the node.
    p.rotateCoinCanvasGroup->SetAlpha(0);
    coin->SetLocalScale(0.6f);
    AddIcon(coin, "Glow", Place::Fill(-60, -60, -60, -60), res, "Sprites/icons/glow",
            style::Gold().WithAlpha(0.6f));
    AddIcon(coin, "Coin", Place::Centre({240, 240}, {0, 30}), res, "Sprites/icons/coin");
    p.rewardText = AddLabel(coin, "RewardText", Place::Centre({400, 110}, {0, -150}), style::kDisplayFont, 88,
                            Color::Hex("E08A00"), TextAnchor::MiddleCenter, "+0");
    // A child of the card and not of the coin, so the coin's scale, alpha and inactive state leave
    // this place untouched. The trail below is kept apart for the same reason.
    p.coinGeneratePlace = AddNode(c, "CoinGeneratePlace", Place::Centre({160, 160}, {0, 20}));
    Node* trail = AddNode(c, "CoinParticle", Place::Centre({120, 120}, {0, 20}));
    AddIcon(trail, "Glow", Place::Fill(), res, "Sprites/icons/glow", style::Gold());
    trail->SetActive(false);
    p.coinParticle = trail;
    coin->SetActive(false);

    // A half-price card: the hint at its new and old price, and what it means.
    RoundedRect* half =
        AddCard(c, "HalfPriceCard", Place::Centre({640, 460}, {0, -10}), Color::Hex("EAF6FF"));
    Node* h = half->node();
    p.halfPriceObject = h;
    p.halfPriceCanvasGroup = h->AddComponent<CanvasGroup>();
    p.halfPriceCanvasGroup->SetAlpha(0);
    h->SetLocalScale(0.6f);
    PillButton bulb = AddPillButton(h, "HintIcon", Place::Centre({150, 150}, {-170, 90}),
                                    Color::Hex("F29E4C"), {}, 0, &res, "Sprites/icons/hint");
    // Only an icon here: the pill button has no caption and takes no presses.
    bulb.button->SetInteractable(false);
    p.halfPriceText = AddLabel(h, "HalfPrice", Place::Centre({200, 120}, {60, 110}), style::kDisplayFont, 96,
                               Color::Hex("E05A3A"), TextAnchor::MiddleCenter, "0");
    p.normalPriceText = AddLabel(h, "NormalPrice", Place::Centre({160, 80}, {210, 100}), style::kDisplayFont,
                                 56, Color::Hex("8A8FA8"), TextAnchor::MiddleCenter, "0");
    // The line through the old price is a child of its text, so it moves and hides with it. Its
    // width is fixed at 110 and does not follow the number's length.
    AddNode(p.normalPriceText->node(), "Strike", Place::Centre({110, 6}))
        ->AddComponent<RoundedRect>(Color::Hex("8A8FA8"), 3)
        ->SetRaycastTarget(false);
    // The 230 inset is half of the card's 460 height and keeps the message clear of the two
    // prices.
    p.halfPriceMessageText = AddLabel(h, "HalfPriceMessage", Place::Fill(40, 40, 40, 230), style::kBodyFont,
                                      44, style::BodyText(), TextAnchor::MiddleCenter, "");
    p.halfPriceMessageText->SetBestFit(true, 36, 44);
    h->SetActive(false);

    // The buttons, at the bottom of the card.
    PillButton collect = AddPillButton(c, "CollectButton", Place::Bottom({460, 140}, 60),
                                       style::ButtonGreen(), text("CLAIM", "CLAIM"), 60);
    collect.node->SetActive(false);
    p.CollectBtnRect = collect.node;
    // The offsets 60 and 230 lie 170 apart; with buttons 140 high that leaves a gap of 30 between
    // them.
    PillButton watch =
        AddPillButton(c, "DoubleRewardButton", Place::Bottom({460, 140}, 230), Color::Hex("4B8FE2"),
                      text("WATCH", "WATCH") + " x2", 56, &res, "Sprites/icons/play");
    watch.node->SetActive(false);
    p.WatchVideoBtnObject = watch.node;

    // Off before the controller comes: it draws its reward when the coordinator first shows it.
    root->SetActive(false);
    // `deps` and `p` are moved from here, so anything needed from them, such as the particle seed,
    // must be read earlier.
    auto* controller = root->AddComponent<DailyRewardViewController>(std::move(deps), std::move(p));
    collect.button->onClick.Add([controller] { controller->TakeReward(); });
    watch.button->onClick.Add([controller] { controller->WatchVideo(); });
    return controller;
}

}  // namespace wl
