/*
 * Shows a short banner in answer to two events of the board's letter handler. Awake subscribes,
 * each handler sets the text and calls move, and move slides the banner to its resting place and
 * back as one tween sequence. moveTween_ is both the running slide and the flag that one is
 * running, so it has to be cleared whenever a slide ends or is cut off.
 */
#include "play/GameNotification.h"

#include "base/LanguageService.h"
#include "board/Board.h"
#include "board/PickupedLetterHandler.h"
#include "content/ColorConfig.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "uikit/Theme.h"

namespace wl {

void GameNotification::Awake() {
    if (auto* handler = board_.letters()) {
        subs_.push_back(handler->onWordLengthWrong.Subscribe([this] { onWrongWordLength(); }));
        subs_.push_back(handler->onPickupExistedDictionaryWord.Subscribe(
            [this](const std::string& w) { onBounsWordAlreayFound(w); }));
    }
}

float GameNotification::hiddenY() const {
    // Height 0 is the shown position, so a banner 90 high hides at 100, its own height plus a
    // margin of 10.
    return node()->size().y + 10;
}

std::string GameNotification::text() const {
    return content_ ? content_->text() : std::string();
}

void GameNotification::OnEnable() {
    if (colors_) {
        PaintInkOnFill(img_, colors_->currentSeriesColor(), content_, colors_->currentSeriesTextColor());
    }
    node()->SetAnchoredPosition({node()->anchoredPosition().x, hiddenY()});
}

void GameNotification::OnDisable() {
    if (moveTween_) moveTween_->Kill();
    // move() does nothing while this is set, so a killed slide left here would block later
    // notices.
    moveTween_ = nullptr;
    node()->SetAnchoredPosition({node()->anchoredPosition().x, hiddenY()});
}

void GameNotification::onWrongWordLength() {
    std::string t = language_ ? language_->GetStringByKey("Wrong_word_length!", "Wrong_word_length!")
                              : std::string("Wrong_word_length!");
    if (content_) content_->SetText(t);
    move();
}

void GameNotification::onBounsWordAlreayFound(const std::string&) {
    std::string t = language_
                        ? language_->GetStringByKey("Bonus_word_already_found!", "Bonus_word_already_found!")
                        : std::string("Bonus_word_already_found!");
    if (content_) content_->SetText(t);
    move();
}

void GameNotification::move() {
    // A notice arriving mid-slide changes the words but does not extend the 1.5 s the slide takes.
    if (moveTween_) return;  // the text has already been replaced
    auto seq = stage().tweens().NewSequence();
    seq->Append(DOAnchorPosY(node(), 0, 0.5f));
    seq->AppendInterval(0.5f);
    seq->Append(DOAnchorPosY(node(), hiddenY(), 0.5f));
    seq->OnComplete([this] { moveTween_ = nullptr; });
    moveTween_ = seq;
}

}  // namespace wl
