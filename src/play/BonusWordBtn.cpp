/*
 * Takes a bonus word from the swiped cells to the button's counter, and later turns the counted
 * words into coins. A reveal leads to FoundNewBonusWord, which updates the count and hands the
 * newest word to the flight controller; the last letter to land calls back into OnBonusAnimOver,
 * which draws the rings and refreshes the number. DeliverBonusCredit is a separate step that reads
 * the same count and leaves the payment to its last coin. Letters are pooled, while rings and
 * coins live for one animation.
 */
#include "play/BonusWordBtn.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GUIBezierPathTool.h"
#include "board/GameEventController.h"
#include "board/LetterLayout.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "play/CoinSoundControl.h"
#include "uikit/ViewProtocol.h"

namespace wl {

// Undoes what the last flight left on a pooled letter: a normal flight ends at scale 0 and one
// with less motion at alpha 0, so both go back to 1 here.
void FlyText::Init(const std::string& letter, Vec2 position, Vec2 size) {
    if (text) {
        text->SetText(ToUpperUtf8(letter));
        text->SetAlpha(1);  // a fade with less motion leaves it clear
    }
    node()->SetPosition(position);
    node()->SetSizeDelta(size);
    node()->SetLocalScale(1);
}

// A letter is out of the pool while it flies, so overlapping words cannot share a node. created_
// counts the nodes built, not the flights.
FlyText* FlyBonusWordController::Take() {
    if (!FlyTextPool.empty()) {
        FlyText* t = FlyTextPool.front();
        FlyTextPool.erase(FlyTextPool.begin());
        t->node()->SetActive(true);
        return t;
    }
    Node* n = node()->AddChild("FlyText");
    auto* text = n->AddComponent<Text>("Fonts/Comfortaa-Bold", 90, "", Color::Hex("F29E4C"));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* fly = n->AddComponent<FlyText>();
    fly->text = text;
    ++created_;
    return fly;
}

void FlyBonusWordController::OnFoundNewBonusWord(const std::string& word, Node* target,
                                                 std::function<void()> callback) {
    std::vector<WordGestureReceiver*> cells;
    if (auto* picks = board_ ? board_->letters() : nullptr) cells = picks->pickupedWords;
    const std::u16string letters = Utf8ToUtf16(word);
    // Letters and cells pair up by index, so the shorter list sets the count: five letters over
    // four cells fly as four. With none to fly, the callback still runs at once.
    const int n = static_cast<int>(std::min(letters.size(), cells.size()));
    if (n == 0 || !target) {
        if (callback) callback();
        return;
    }
    if (scenes_) scenes_->OnWordFlying();
    const LetterLayout* layout = board_ ? board_->layout() : nullptr;
    const float k = layout ? layout->KeySize() : 120;
    const Vec2 to = target->position();
    const bool lessMotion = stage().lessMotion();
    for (int i = 0; i < n; ++i) {
        FlyText* letter = Take();
        Node* ln = letter->node();
        letter->Init(Utf16ToUtf8(std::u16string(1, letters[static_cast<size_t>(i)])),
                     cells[i]->node()->position(), {k, k});
        if (cells[i]->letterText) letter->text->SetFontSize(cells[i]->letterText->fontSize());
        const bool last = i == n - 1;
        // Each letter returns itself to the pool, but only the last one reports the end. It has
        // the longest delay: in a word of five it lands at 0.8 + 4 * 0.03 = 0.92 seconds, after
        // the other four.
        auto landed = [this, letter, last, callback] {
            letter->node()->SetActive(false);
            FlyTextPool.push_back(letter);
            if (!last) return;
            if (scenes_) scenes_->OnWordStopFlying();
            if (callback) callback();
        };
        if (lessMotion) {
            // The letter shows at the button and fades there, landing when a flying one would.
            ln->SetPosition(to);
            ln->SetLocalScale(0.4f);
            // The fade's own length comes off the delay, so that it ends when the flight would:
            // the fifth letter waits 0.8 + 0.12 - 0.25 = 0.67 seconds, then fades for 0.25, which
            // gives 0.92.
            DOFade(letter->text, 0.0f, kFade)
                ->SetDelay(kFlight + i * kLetterDelay - kFade)
                .OnComplete(landed);
            continue;
        }
        DOScale(ln, 0.0f, kFlight)->SetEase(Ease::InQuad);
        DOMove(ln, to, kFlight)->SetDelay(i * kLetterDelay).OnComplete(landed);
    }
}

void BonusWordBtn::Awake() {
    subs_.push_back(d_.dictionary.onFoundWordsCut.Subscribe([this] { UpdateText(); }));
    if (d_.events) subs_.push_back(d_.events->onBonusWordReveal.Subscribe([this] { FoundNewBonusWord(); }));
    if (d_.picks)
        subs_.push_back(d_.picks->onPickupExistedDictionaryWord.Subscribe(
            [this](const std::string& w) { BonusWordAlreadyExist(w); }));
    UpdateText();
}

void BonusWordBtn::FoundNewBonusWord() {
    const auto& found = d_.dictionary.playerDiscoveredBonusWord;
    if (found.empty()) return;
    // Counted at once: a level may end before the letters land, and the credit pays this count.
    BonusWordNumber = static_cast<int>(found.size());
    d_.fly.OnFoundNewBonusWord(found.back(), p_.self, [this] { OnBonusAnimOver(); });
}

// The rings start 0.05 seconds apart and last 0.3 each, so the fifth is gone after 0.5 seconds.
void BonusWordBtn::OnBonusAnimOver() {
    Node* self = p_.self ? p_.self : node();
    for (int i = 0; i < 5; ++i) {
        Node* ring = self->AddChild("BonusRing");
        ring->SetStretch();
        auto* image = ring->AddComponent<RoundedRect>(Color::White(), 1000);
        image->SetFillCenter(false);
        image->SetOutline(8, Color::Hex("FFC640"));
        image->SetRaycastTarget(false);
        const float delay = static_cast<float>(i) * 0.05f;
        DOFade(image, 0, 0.3f)->SetDelay(delay);
        DOScale(ring, 1.5f, 0.3f)->SetDelay(delay).OnComplete([ring] { ring->Destroy(); });
    }
    UpdateText();
}

void BonusWordBtn::UpdateText() {
    const int n = static_cast<int>(d_.dictionary.playerDiscoveredBonusWord.size());
    // An empty list is a level without bonus words yet: nothing to pay for.
    BonusWordNumber = n;
    if (p_.bonusWordNumberText) p_.bonusWordNumberText->SetText(n > 0 ? std::to_string(n) : std::string());
    if (p_.badge) p_.badge->SetActive(n > 0);
}

void BonusWordBtn::BonusWordAlreadyExist(const std::string&) {
    Node* self = p_.self;
    if (!self) return;
    // The rest position is taken only when no shake is running. In mid-swing the node can stand up
    // to 25 units off, and taking that as its rest would let the button drift with repeated words.
    if (!shaking_) shakeRest_ = self->anchoredPosition().x;
    shaking_ = true;
    stage().tweens().Kill(self);
    self->SetAnchoredPosition({shakeRest_, self->anchoredPosition().y});
    const float x = shakeRest_;
    auto shake = stage().tweens().NewSequence();
    shake->Append(DOAnchorPosX(self, x + 25, 0.1f))
        .Append(DOAnchorPosX(self, x - 25, 0.2f))
        .Append(DOAnchorPosX(self, x, 0.1f))
        .AppendCallback([this] { shaking_ = false; });
    shake->SetTarget(self);
}

void BonusWordBtn::DeliverBonusCredit() {
    // The cap limits the coins shown, not the words paid for: eight words send five coins, and the
    // fifth settles the whole count.
    const int n = std::min(BonusWordNumber, kMaxCoins);
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) FlyCoin(i, n);
}

void BonusWordBtn::FlyCoin(int i, int n) {
    Node* self = p_.self ? p_.self : node();
    const float d = static_cast<float>(i) * 0.1f;
    const float duration = coinAnimationDuration;
    Node* coin = self->AddChild("BonusCoin");
    coin->SetSizeDelta({110, 110});
    auto* image = coin->AddComponent<Image>(stage().resources().LoadSprite("Sprites/icons/coin"));
    image->SetRaycastTarget(false);
    image->SetAlpha(0.5f);
    coin->SetLocalScale(0.5f);
    ++coinsFlying_;

    const Vec2 s = self->position();
    const Vec2 e = p_.coinAnimationDestination ? p_.coinAnimationDestination->position() : s;
    // The middle point of the curve is the halfway point with half the distance added to y. From
    // (0, 0) to (300, 400) the distance is 500, so it lies at (150, 450).
    const Vec2 c = (s + e) * 0.5f + Vec2{0, (s - e).Length() * 0.5f};
    const std::vector<Vec2> points = GUIBezierPathTool::bezierPathForPoints({s, c, e}, 10);

    Tweens& tweens = stage().tweens();
    auto move = tweens.NewSequence();
    move->AppendInterval(d);
    // Less motion: the coin shows at the counter and fades there, arriving on time.
    AppendStepsOrLand(*move, coin, points, duration, stage().lessMotion());
    move->AppendCallback([this] {
        if (d_.coinSound) d_.coinSound->PlayCoinDoneSound(0);
    });
    move->AppendInterval(0.1f);
    // Only the last coin pays, so the credit happens once however many fly. With five coins and
    // the default duration that is 0.4 + 0.5 + 0.1 = 1 second after the start.
    if (i == n - 1)
        move->AppendCallback([this] {
            if (d_.credit)
                d_.credit();
            else
                d_.coins.PlayerFindBonusWord(BonusWordNumber);
            BonusWordNumber = 0;
            if (p_.bonusWordNumberText) p_.bonusWordNumberText->SetText("");
            if (p_.badge) p_.badge->SetActive(false);
        });
    // Appended after the payment, so coinsFlying() still counts the last coin while the credit
    // runs.
    move->AppendCallback([this, coin] {
        --coinsFlying_;
        coin->Destroy();
    });
    move->SetTarget(coin);
    if (d_.coinSound) d_.coinSound->PlayCoinSound(static_cast<float>(i) * 0.02f);
    auto scale = tweens.NewSequence();
    scale->AppendInterval(d)
        .Append(DOScale(coin, 0.7f, duration / 2))
        .Append(DOScale(coin, 0.5f, duration / 2));
    scale->SetTarget(coin);
    auto fade = tweens.NewSequence();
    fade->AppendInterval(d).Append(DOFade(image, 1, duration / 2)).Append(DOFade(image, 0, duration / 2));
    fade->SetTarget(coin);
}

}  // namespace wl
