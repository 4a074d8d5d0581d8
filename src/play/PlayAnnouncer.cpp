/*
 * Turns play events into lines handed to the announcer. Awake wires the subscriptions and keeps
 * them in subs_; most handlers speak at once, while the view's appearance and the level's
 * completion only raise a flag that Update turns into speech. Wording goes through Text, which
 * looks up a pattern and fills in its arguments. Optional collaborators are checked before wiring,
 * so an absent one just leaves its announcements out.
 */
#include "play/PlayAnnouncer.h"

#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/BoardKeyboard.h"
#include "board/GameEventController.h"
#include "board/LetterTray.h"
#include "board/MatchedWordHandler.h"
#include "board/PassageMarkup.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordLevel.h"
#include "engine/Text.h"
#include "play/FormatText.h"
#include "play/PlayGameViewController.h"
#include "uikit/Announcer.h"

namespace wl {

std::string PlayAnnouncer::PassageToSay(std::string passage, const std::vector<std::string>& hidden) {
    // Each entry replaces one occurrence, and later searches run on the already altered passage.
    // With "light" hidden, "God made light" becomes "God made …".
    for (const std::string& word : hidden) {
        const size_t at = PassageMarkup::FindWord(passage, word);
        if (at != std::string::npos) passage.replace(at, word.size(), "…");
    }
    return passage;
}

std::string PlayAnnouncer::Text(const char* key, const char* fallback,
                                std::initializer_list<std::string> args) const {
    const std::string pattern = d_.language ? d_.language->GetStringByKey(key, fallback) : fallback;
    return FormatText(pattern, args);
}

void PlayAnnouncer::Awake() {
    // The lambdas capture the announcer itself through this reference, so they stay valid after
    // Awake returns.
    Announcer& say = d_.announcer;
    // The starting balance is taken before subscribing, so only later changes count as earnings.
    coins_ = d_.data.CoinBalance();
    subs_.push_back(d_.data.onCoinBalanceChange.Subscribe([this, &say] {
        const float now = d_.data.CoinBalance();
        // Adding a half rounds a gain to the nearest coin: 10 to 12.6 gives 3.1, cut to 3.
        // Spending gives zero or less and stays silent, yet still moves the baseline.
        const int earned = static_cast<int>(now - coins_ + 0.5f);
        coins_ = now;
        if (earned > 0) say.Say(Text("SayCoins", "{0} coins earned", {std::to_string(earned)}));
    }));
    if (d_.view) subs_.push_back(d_.view->onViewWillAppear.Subscribe([this] { viewPending_ = true; }));
    if (auto* picks = d_.picks) {
        subs_.push_back(picks->onPickupNewLevelWord.Subscribe([this, &say](const std::string& word) {
            const auto* m = d_.matched;
            // Counts are read as the event fires: one matched and two unmatched words give "1 of
            // 3". Without a matched handler both are 0.
            const size_t found = m ? m->matchedLevelWord.size() : 0;
            const size_t all = m ? found + m->unMatchedLevelWord.size() : 0;
            say.Say(Text("SayWordFound", "{0} found, {1} of {2}",
                         {ToUpperUtf8(word), std::to_string(found), std::to_string(all)}));
        }));
        subs_.push_back(picks->onPickupNewDictionaryWord.Subscribe([this, &say](const std::string& word) {
            say.Say(Text("SayBonusWord", "Bonus word {0}", {ToUpperUtf8(word)}));
        }));
        const auto again = [this, &say](const std::string& word) {
            say.Say(Text("SayAlreadyFound", "{0} already found", {ToUpperUtf8(word)}));
        };
        subs_.push_back(picks->onPickupExistedLevelWord.Subscribe(again));
        subs_.push_back(picks->onPickupExistedDictionaryWord.Subscribe(again));
        subs_.push_back(picks->onPickupWrongWord.Subscribe([this, &say, picks] {
            // This event carries no word, so the letters are read from the handler while it is
            // being raised.
            const std::string letters = picks->PickedLetters();
            if (!letters.empty())
                say.Say(Text("SayWrongWord", "{0} is not a word here", {ToUpperUtf8(letters)}));
        }));
    }
    if (d_.events)
        subs_.push_back(d_.events->onWordCollectCompleted.Subscribe([this] { completePending_ = true; }));
    if (d_.keyboard && d_.board)
        subs_.push_back(d_.keyboard->onFocusMoved.Subscribe([this, &say](Point p) {
            const auto* cell = d_.board->FindCell(p);
            if (!cell || !cell->character) return;
            // Board coordinates start at 0 and spoken ones at 1: x 0, y 2 is row 3, column 1.
            say.Say(Text("SayCell", "{0}, row {1}, column {2}",
                         {Utf16ToUtf8(std::u16string(1, ToUpperChar(cell->character))),
                          std::to_string(p.y + 1), std::to_string(p.x + 1)}));
        }));
}

void PlayAnnouncer::Update(float) {
    // The last word is said before the completion its find raised.
    if (completePending_) {
        completePending_ = false;
        d_.announcer.Say(Text("SayLevelComplete", "Level complete", {}));
    }
    // The level is laid out as the view appears: its title and passage are said a frame later.
    if (!viewPending_) return;
    viewPending_ = false;
    SayView();
}

void PlayAnnouncer::SayView() {
    const auto& level = d_.info.currentLevel();
    // The pending flag is already cleared, so a showing without a level stays silent.
    if (!level) return;
    std::string text = d_.levelText ? d_.levelText->text() : std::string();
    if (!level->LevelName.empty()) text += (text.empty() ? "" : ". ") + level->LevelName;
    // Without a matched handler nothing is hidden and the passage is read whole.
    const std::vector<std::string> hidden =
        d_.matched ? d_.matched->unMatchedLevelWord : std::vector<std::string>{};
    text += (text.empty() ? "" : ". ") + PassageToSay(level->original, hidden);
    d_.announcer.Say(text);
}

}  // namespace wl
