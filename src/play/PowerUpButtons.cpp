/*
 * Builds the row of shuffle, hint, fan and bonus-word buttons on the shared strip and wires it to
 * its host. Taps go straight to the PowerUpHost, while separate components on the buttons look
 * after prices, shortcuts, click sounds and the bonus counter. The letter flight is made before
 * the bonus button's logic, which needs it. At the end the host receives the sliding handles, and
 * the caller gets plain pointers to nodes and components that belong to the node tree.
 */
#include "play/PowerUpButtons.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/PowerUpPrices.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/KeyboardFocus.h"
#include "uikit/Layout.h"
#include "uikit/SlidingButton.h"

namespace wl {

namespace {

constexpr float kSide = kRoundButtonSide;
constexpr float kRowY = kRoundButtonRowY;
constexpr float kSlideAway = -420;

// The pivot is the middle, so x is a button's centre: 190, 420 and 650 stand 230 apart, and the
// bonus slot follows at 890.
Place Slot(float x) {
    return Place::At({0, 0}, {kSide, kSide}, {x, kRowY}).Pivot({0.5f, 0.5f});
}

// The price under a power-up: the coin and the price, a free badge, and (hint only) the time left
// of a half-price period above the button.
PriceLabelParts AddPriceTag(Node* button, Resources& res) {
    PriceLabelParts p;
    RoundedRect* tag = AddCard(button, "PriceTag", Place::Bottom({170, 60}, -34), style::TitleBlue(), 30);
    Node* t = tag->node();
    p.PriceGo = AddNode(t, "PriceGo", Place::Fill());
    AddIcon(p.PriceGo, "Coin", Place::At({0, 0.5f}, {44, 44}, {14, 0}), res, "Sprites/icons/coin");
    // The left inset of 60 keeps the number clear of the coin, which starts at 14 and is 44 wide,
    // ending at 58.
    p.priceText = AddLabel(p.PriceGo, "Price", Place::Fill(60, 0, 10, 0), style::kDisplayFont, 38,
                           Color::White(), TextAnchor::MiddleCenter, "");
    RoundedRect* free = AddCard(t, "FreeGo", Place::Fill(), style::ButtonGreen(), 30);
    p.FreeGo = free->node();
    AddLabel(p.FreeGo, "Free", Place::Fill(), style::kDisplayFont, 38, Color::White(),
             TextAnchor::MiddleCenter, "FREE");
    // The price and the free badge fill the same tag, so only one of them should be active at a
    // time; the price is the one shown at first.
    p.FreeGo->SetActive(false);
    RoundedRect* clock = AddCard(button, "CountDown", Place::Top({170, 56}, -40), Color::Hex("E05A3A"), 28);
    p.countDownObject = clock->node();
    p.countDownText = AddLabel(p.countDownObject, "Time", Place::Fill(), style::kDisplayFont, 36,
                               Color::White(), TextAnchor::MiddleCenter, "--:--");
    // The fan's tag gets this clock as well, since both tags are built here; it stays out of sight
    // unless something activates it.
    p.countDownObject->SetActive(false);
    return p;
}

PillButton AddPowerUp(Node* strip, const char* name, float x, Color color, Resources& res, const char* icon) {
    return AddPillButton(strip, name, Slot(x), color, {}, 0, &res, icon);
}

}  // namespace

PowerUpButtons BuildPowerUpButtons(const PowerUpButtonsDeps& deps) {
    PowerUpButtons out;
    Node* strip = &deps.strip;
    Resources& res = strip->stage().resources();
    PowerUpHost& host = deps.host;

    PillButton shuffle =
        AddPowerUp(strip, "ShuffleButton", 190, Color::Hex("3DB36B"), res, "Sprites/icons/shuffle");
    // The handler captures the host itself, not deps, so the host must live as long as the buttons
    // can be tapped.
    shuffle.button->onClick.Add([&host] { host.ShuffleWord(); });
    shuffle.node->AddComponent<KeyShortcut>('s', "Shuffle (S)");
    PillButton hint = AddPowerUp(strip, "HintButton", 420, Color::Hex("F29E4C"), res, "Sprites/icons/hint");
    hint.button->onClick.Add([&host] { host.TakeTheHint(); });
    hint.node->AddComponent<KeyShortcut>('h', "Hint (H)");
    // The tag is an argument, so its nodes are complete before the price component is constructed
    // with them.
    out.hintPrice = hint.node->AddComponent<HintPriceObject>(deps.data, deps.config, deps.coins,
                                                             AddPriceTag(hint.node, res));
    PillButton fan = AddPowerUp(strip, "FanButton", 650, Color::Hex("4B8FE2"), res, "Sprites/icons/fan");
    fan.button->onClick.Add([&host] { host.TakeTheFan(); });
    fan.node->AddComponent<KeyShortcut>('f', "Fan (F)");
    out.fanPrice =
        fan.node->AddComponent<FanPriceObject>(deps.config, deps.coins, AddPriceTag(fan.node, res));

    // The bonus-word button shakes inside a slot that slides, so the two moves never meet.
    Node* bonusSlot = AddNode(strip, "BonusWordSlot", Slot(890));
    PillButton bonus =
        AddPillButton(bonusSlot, "BonusWordButton", Place::Centre({kSide, kSide}), Color::White());
    AddLabel(bonus.node, "Letters", Place::Fill(12, 0, 12, 0), style::kDisplayFont, 44, Color::Hex("F29E4C"),
             TextAnchor::MiddleCenter, "ABC");
    RoundedRect* badge =
        AddCard(bonus.node, "Badge", Place::At({1, 1}, {68, 68}, {10, 10}), Color::Hex("E05A3A"), 34);
    Text* count = AddLabel(badge->node(), "Count", Place::Fill(), style::kDisplayFont, 36, Color::White(),
                           TextAnchor::MiddleCenter, "");
    bonus.button->onClick.Add([&host] { host.CheckBonusWord(); });

    // Letters of new bonus words fly above every button.
    Node* flight = AddNode(&deps.flightLayer, "BonusWordFlight", Place::Fill());
    // This has to exist before the next step, because bonusDeps receives it by reference.
    // bonusDeps itself must be set: calling an empty std::function throws.
    out.fly = flight->AddComponent<FlyBonusWordController>(&deps.scenes, &deps.board);
    BonusWordBtn::Parts parts{count, bonus.node, nullptr, badge->node()};
    out.bonus = bonus.node->AddComponent<BonusWordBtn>(deps.bonusDeps(*out.fly), parts);

    for (Node* clicks : {shuffle.node, hint.node, fan.node, bonus.node})
        clicks->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);

    out.shuffle = shuffle.node;
    out.hint = hint.node;
    out.fan = fan.node;
    out.bonusWords = bonus.node;
    // For the bonus word it is the slot that slides, although out.bonusWords names the button
    // inside it. All four share the same travel, 0 to kSlideAway, so the row moves as one.
    host.HoldPowerUpButtons({.shuffle = MakeSlidingButton(shuffle.node, 0, kSlideAway),
                             .hint = MakeSlidingButton(hint.node, 0, kSlideAway),
                             .fan = MakeSlidingButton(fan.node, 0, kSlideAway),
                             .bonusWords = MakeSlidingButton(bonusSlot, 0, kSlideAway),
                             .fanButton = fan.button});
    return out;
}

}  // namespace wl
