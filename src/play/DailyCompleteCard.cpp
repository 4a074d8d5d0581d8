/*
 * Shows how the day's verse went and lets the player hear the passage or copy the result. The
 * builder makes the card and its toast as two hidden siblings on the completion view. Each time
 * the card is switched on it reads the latest result from the daily game, so that result has to be
 * recorded before the card is shown. Sharing turns the same result into text, gives it to the
 * clipboard and reports the outcome in the toast.
 */
#include "play/DailyCompleteCard.h"

#include "base/LanguageService.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Clipboard.h"
#include "play/DailyVerseGame.h"
#include "play/PlayerCoinText.h"
#include "play/ReadAloud.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"

namespace wl {

std::string DailyCompleteCard::Say(const char* key, const char* fallback) const {
    return d_.language.GetStringByKey(key, fallback);
}

void DailyCompleteCard::OnEnable() {
    const DailyResult& r = d_.daily.lastResult();
    if (timeText) timeText->SetText(FormatDuration(r.seconds));
    if (hintsText) hintsText->SetText(std::to_string(r.hints));
    if (streakText) streakText->SetText(std::to_string(r.streak));
    // A reward of 250 shows as a plus sign and its short form, while a day that paid nothing shows
    // a dash and not "+0".
    if (rewardText) rewardText->SetText(r.reward > 0 ? "+" + PlayerCoinText::ShortestForm(r.reward) : "-");
    // The toast is not a child of the card, so hiding the card does not hide it. One left over
    // from an earlier showing is put away here.
    if (toast) toast->SetActive(false);
}

// Without a clipboard it returns false and changes nothing. Otherwise the text is kept in shared_
// even when the clipboard refuses it, and the return value tells the two cases apart.
bool DailyCompleteCard::Share() {
    if (!d_.clipboard) return false;
    shared_ = DailyShareText(d_.daily.lastResult(), &d_.language);
    const bool ok = d_.clipboard->SetText(shared_);
    if (toast && toastText) {
        toastText->SetText(ok ? Say("DailyCopied", "Copied to the clipboard")
                              : Say("DailyCopyFailed", "Could not copy"));
        // Each tap starts the toast afresh: running tweens are stopped, the node is shown and its
        // alpha goes back to 0 before the new fade begins.
        stage().tweens().Kill(toast);
        toast->SetActive(true);
        auto* group = toast->GetComponent<CanvasGroup>();
        group->SetAlpha(0);
        // The toast takes 0.2 s to appear, stays for kToastSeconds (1.8 s) and fades in 0.3 s,
        // about 2.3 s in all. Its node is switched off only after the last fade.
        DOFade(group, 1.0f, 0.2f)->OnComplete([this, group] {
            DOFade(group, 0.0f, 0.3f)->SetDelay(kToastSeconds).OnComplete([this] {
                toast->SetActive(false);
            });
        });
    }
    return ok;
}

Node* AddSpeakerButton(Node* parent, const char* name, const Place& place, ReadAloud& reader,
                       SoundManager* sound, std::function<std::string()> passage,
                       std::function<std::string()> language) {
    Resources& res = parent->stage().resources();
    // The holder stays active (and has no picture, so it takes no touches): it shows the button.
    Node* holder = AddNode(parent, (std::string(name) + "Holder").c_str(), place);
    // The button takes the holder's full size and has an empty caption, so only the sound icon
    // shows.
    PillButton b = AddPillButton(holder, name, Place::Centre(place.size), Color::Hex("4B8FE2"), {}, 0, &res,
                                 "Sprites/icons/sound");
    b.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    // The passage and its language are passed as functions because the button is built before
    // there is a finished passage to read.
    holder->AddComponent<ReadAloudButton>(reader, b.node, b.icon, std::move(passage), std::move(language));
    return holder;
}

namespace {

// One figure of the card: the number above, what it counts below.
Text* AddFigure(Node* card, const char* name, float x, Resources& res, const char* icon, Color tint,
                LanguageService* language, const char* key, const char* fallback) {
    // Each figure is 200 wide. Centred at -300, -100, 100 and 300, the four stand edge to edge
    // from -400 to 400 inside the card's 840.
    Node* f = AddNode(card, name, Place::At({0.5f, 1}, {200, 190}, {x, -24}));
    AddIcon(f, "Icon", Place::At({0.5f, 1}, {60, 60}, {0, -4}), res, icon, tint);
    Text* value = AddLabel(f, "Value", Place::TopStrip(64, 66), style::kDisplayFont, 56, style::TitleBlue());
    value->SetWrap(false);
    value->SetBestFit(true, 36, 56);
    // The value's strip starts at 66 and is 64 tall, so the caption begins at 130, right where the
    // value ends.
    Text* caption = AddLabel(f, "Caption", Place::TopStrip(48, 130), style::kBodyFont, 36, style::BodyText());
    caption->SetWrap(false);
    caption->SetBestFit(true, 28, 36);
    caption->SetText(language ? language->GetStringByKey(key, fallback) : std::string(fallback));
    return value;
}

}  // namespace

DailyCompleteCard* BuildDailyCompleteCard(Node* view, DailyCompleteCardDeps deps) {
    Resources& res = view->stage().resources();
    LanguageService* language = &deps.language;
    SoundManager* sound = deps.sound.get();
    ReadAloud& reader = deps.reader;
    // This and the copies around it are taken before deps is moved into the card, as the buttons
    // and captions below still need them.
    const bool canShare = deps.clipboard.has_value();
    auto passage = deps.passage;
    auto speechLanguage = deps.speechLanguage;

    // The card spans -512 to -112 about the centre. That covers the place of the series progress,
    // whose turn it takes, and stays below the sun.
    Node* holder = AddNode(view, "DailyResult", Place::Centre({840, 400}, {0, -312}));
    holder->AddComponent<CanvasGroup>();
    AddCard(holder, "Card", Place::Fill());
    auto* card = holder->AddComponent<DailyCompleteCard>(std::move(deps));
    const Color blue = style::TitleBlue(), own = Color::White();  // white: the picture's own colours
    card->timeText =
        AddFigure(holder, "Time", -300, res, "Sprites/icons/clock", blue, language, "DailyTime", "Time");
    card->hintsText =
        AddFigure(holder, "Hints", -100, res, "Sprites/icons/hint", blue, language, "DailyHints", "Hints");
    card->streakText =
        AddFigure(holder, "Streak", 100, res, "Sprites/icons/star", own, language, "DailyStreak", "Streak");
    card->rewardText =
        AddFigure(holder, "Reward", 300, res, "Sprites/icons/coin", own, language, "DailyReward", "Reward");

    // The buttons under the figures: read aloud, share.
    AddSpeakerButton(holder, "DailySpeakerButton",
                     Place::At({0.5f, 0}, {120, 120}, {canShare ? -230.0f : 0.0f, 40}), reader, sound,
                     std::move(passage), std::move(speechLanguage));
    if (canShare) {
        // With sharing, the speaker covers -290 to -170 and this button -110 to 290, so the pair
        // is centred with 60 between them. Without it, the speaker stands alone in the middle.
        PillButton share = AddPillButton(holder, "ShareButton", Place::At({0.5f, 0}, {400, 120}, {90, 40}),
                                         Color::Hex("8A63D2"), "Share", 52, &res, "Sprites/icons/share");
        if (language) share.caption->SetText(language->GetStringByKey("DailyShareButton", "Share"));
        share.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
        share.button->onClick.Add([card] { card->Share(); });
    }

    // The toast over the card.
    card->toast = AddNode(view, "CopiedToast", Place::Centre({700, 100}, {0, -80}));
    // The toast overlaps the top of the card and is drawn over it, so it must let touches through
    // to what lies beneath.
    card->toast->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    AddCard(card->toast, "Pill", Place::Fill(), Color::Hex("33364A"), 50)->ClearShadow();
    card->toastText =
        AddLabel(card->toast, "Text", Place::Fill(24, 0, 24, 0), style::kBodyFont, 40, Color::White());
    card->toastText->SetWrap(false);
    card->toastText->SetBestFit(true, 30, 40);
    // Card and toast are siblings, so each has to be switched off on its own.
    card->toast->SetActive(false);
    holder->SetActive(false);
    return card;
}

}  // namespace wl
