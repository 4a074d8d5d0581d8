/*
 * Offers coins for watching a video and plays the coins' flight once the video is completed. The
 * panel opens only when an advertisement is cached, puts itself on the presenting stack and
 * listens to the hub while it is enabled. After ShowVideo() the hub's events decide the ending:
 * completion plays the flight and closes shortly after, interruption closes at once. The amount
 * shown comes from the configuration, and nothing here credits it.
 */
#include "play/RewardVideoFreeCoinView.h"

#include "base/LanguageService.h"
#include "content/GameConfig.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/FormatText.h"
#include "play/PlayerCoinText.h"
#include "play/RewardCoinFlight.h"
#include "services/AdPolicy.h"
#include "uikit/Buttons.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/Layout.h"
#include "uikit/Popups.h"
#include "uikit/PresentingStack.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

// Picks the coin icon's x by the amount's number of digits, moving right by 16 to 18 for each
// further one: 50 gives -18, 250 gives 0 and 1000 gives 16. Zero, negative amounts and those from
// a million up keep the current place.
float RewardVideoFreeCoinView::CoinIconX(float v, float current) {
    if (v > 0 && v < 10) return -35;
    if (v >= 10 && v < 100) return -18;
    if (v >= 100 && v < 1000) return 0;
    if (v >= 1000 && v < 10000) return 16;
    if (v >= 10000 && v < 100000) return 33;
    if (v >= 100000 && v < 1000000) return 51;
    return current;
}

// False means that no video is ready and the panel was left as it was.
bool RewardVideoFreeCoinView::ShowRewardVideoPanel() {
    if (!d_.ads || !d_.ads->isCached()) return false;
    node()->SetActive(true);
    return true;
}

void RewardVideoFreeCoinView::OnEnable() {
    if (!p_.closeViewHandler) p_.closeViewHandler = node()->GetComponent<GUIShadowViewController>();
    // Both flags are cleared on every opening, or a panel used once could neither show a video nor
    // be closed by its button again.
    didClose_ = didShowVideo_ = false;
    setupMsg();
    if (d_.stack) d_.stack->Push(node());
    if (d_.hub) {
        // Held only while the panel is enabled; OnDisable() drops them, so reopening does not
        // subscribe twice and a hidden panel does not react to videos.
        subs_.push_back(d_.hub->onRewardVideoCompleted.Subscribe([this] { PlayCoinAnimation(); }));
        subs_.push_back(d_.hub->onRewardVideoInterrupted.Subscribe([this] { CloseAnyway(); }));
    }
}

void RewardVideoFreeCoinView::OnDisable() {
    if (d_.stack) d_.stack->PopMatch(node());
    subs_.clear();
}

void RewardVideoFreeCoinView::setupMsg() {
    const float v = d_.config.VideoRewardCoins;
    const std::string amount = PlayerCoinText::ShortestForm(v);
    // Looked up on each opening, so the message follows the current language and amount. The {0}
    // is replaced by the shortened amount.
    std::string pattern =
        d_.language ? d_.language->GetStringByKey("FreeCoins", "Get {0} coins free for watching a video!")
                    : std::string("Get {0} coins free for watching a video!");
    if (p_.msg) p_.msg->SetText(FormatText(pattern, {amount}));
    if (p_.amount) p_.amount->SetText(amount);
    if (Node* icon = p_.coinRect)
        icon->SetAnchoredPosition({CoinIconX(v, icon->anchoredPosition().x), kIconY});
}

void RewardVideoFreeCoinView::ShowVideo() {
    if (didShowVideo_) return;
    // Setting didClose_ as well makes the close button do nothing from here on, so the panel is
    // still there to play the coins when the video completes.
    didClose_ = didShowVideo_ = true;
    if (d_.ads) d_.ads->TryShowRewardVideo();
}

void RewardVideoFreeCoinView::CloseView() {
    if (didClose_) return;
    didClose_ = true;
    CloseAnyway();
}

// Ignores didClose_ on purpose: after ShowVideo() that flag is already set, and the hub's events
// must still be able to close the panel. The shadow controller does the closing if there is one.
void RewardVideoFreeCoinView::CloseAnyway() {
    if (p_.closeViewHandler)
        p_.closeViewHandler->CloseView();
    else
        node()->SetActive(false);
}

void RewardVideoFreeCoinView::PlayCoinAnimation() {
    RewardCoinFlight f;
    f.parent = node();
    f.place = p_.coinGeneratePlace;
    f.target = d_.coinTarget;
    f.random = d_.random;
    f.sound = d_.coinSound;
    f.duration = 0.5f;
    FlyRewardCoins(f);
    // The last coin leaves at 0.08 seconds, lands at 0.58 and is removed at 0.68, so 0.75 lets the
    // whole flight finish. The coins are children of this node and would disappear with it if it
    // closed sooner.
    Invoke(0.75, [this] { CloseAnyway(); });
}

RewardVideoFreeCoinView* BuildFreeCoinsPanel(Node* canvas, FreeCoinsDeps deps) {
    Resources& res = canvas->stage().resources();
    LanguageService* lang = deps.language;
    // Used for the title and the button, which are therefore fixed in the language at build time.
    // Without a language service the English fallback is shown.
    auto text = [lang](const char* key, const char* fallback) {
        return lang ? lang->GetStringByKey(key, fallback) : std::string(fallback);
    };
    Node* root = AddNode(canvas, "FreeCoinsPanel", Place::Fill());
    root->AddComponent<FollowTextScale>();  // its texts grow with the player's text size
    RoundedRect* shade = AddShade(root, "Shade", 0);
    RoundedRect* card = AddCard(root, "Card", Place::Centre({880, 860}, {0, 40}));
    Node* c = card->node();
    PillButton title = AddPillButton(c, "Title", Place::Top({560, 120}, -60), style::Gold(),
                                     text("FreeCoinsTitle", "Free Coins"), 56);
    // The title borrows the pill button's looks only, so its taps and press feedback are turned
    // off.
    title.button->SetInteractable(false);
    title.feedback->SetEnabled(false);
    PillButton close = AddPillButton(c, "FreeCoinsCloseButton", Place::At({1, 1}, {110, 110}, {-24, -24}),
                                     Color::Hex("E05A3A"), {}, 0, &res, "Sprites/icons/close");

    RewardVideoFreeCoinView::Parts p;
    Node* row = AddNode(c, "AmountRow", Place::Centre({420, 160}, {-40, 150}));
    p.amount = AddLabel(row, "Amount", Place::Fill(), style::kDisplayFont, 72, Color::Hex("E08A00"),
                        TextAnchor::MiddleCenter, "0");
    // The coin follows the amount: its place comes from the amount's size (CoinIconX), about
    // half a digit further for every digit.
    Node* coinSlot = AddNode(row, "CoinSlot", Place::Centre({10, 10}, {112, -38.6f}));
    // The slot fixes the row's offset and the icon moves inside it, so CoinIconX() works with
    // small values around the slot's centre. The -18 here is the place for two digits, until
    // setupMsg() sets the real one.
    p.coinRect =
        AddIcon(coinSlot, "CoinIcon", Place::Centre({84, 84}, {-18, RewardVideoFreeCoinView::kIconY}), res,
                "Sprites/icons/coin")
            ->node();
    p.msg = AddLabel(c, "Message", Place::Centre({760, 200}, {0, -40}), style::kBodyFont, 48,
                     style::BodyText(), TextAnchor::MiddleCenter, "");
    p.msg->SetBestFit(true, 36, 48);
    Announced(p.msg);
    p.coinGeneratePlace = AddNode(c, "CoinGeneratePlace", Place::Centre({160, 160}, {0, 150}));
    PillButton watch =
        AddPillButton(c, "WatchVideoButton", Place::Bottom({500, 140}, 70), style::ButtonGreen(),
                      text("WATCH", "WATCH"), 60, &res, "Sprites/icons/play");

    // Hidden before the view is added, so that OnEnable() with its stack push and subscriptions
    // waits for ShowRewardVideoPanel().
    root->SetActive(false);
    // Sits on the same node as the view, which finds it with GetComponent on its first opening and
    // closes through it.
    auto* dim = root->AddComponent<GUIShadowViewController>();
    dim->BackgroundShadow = shade;
    auto* view = root->AddComponent<RewardVideoFreeCoinView>(deps, p);
    watch.button->onClick.Add([view] { view->ShowVideo(); });
    close.button->onClick.Add([view] { view->CloseView(); });
    return view;
}

}  // namespace wl
