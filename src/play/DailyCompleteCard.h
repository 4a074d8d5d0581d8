#pragma once
// What the completion view shows after the verse of the day: the time taken, the hints used, the
// streak and the day's reward on one card, a speaker button that reads the passage, and a share
// button that copies a short result to the clipboard, with a toast that says so.
#include <functional>
#include <string>

#include "base/OptionalRef.h"
#include "engine/Component.h"

namespace wl {

class Clipboard;
class DailyVerseGame;
class LanguageService;
class Node;
class ReadAloud;
class SoundManager;
class Text;
struct DailyResult;

struct DailyCompleteCardDeps {
    DailyVerseGame& daily;
    ReadAloud& reader;
    OptionalRef<Clipboard> clipboard = {};  // none: no share button
    LanguageService& language;
    OptionalRef<SoundManager> sound = {};  // none: silent buttons
    // The finished passage and the language it is read in.
    std::function<std::string()> passage;
    std::function<std::string()> speechLanguage;
};

class DailyCompleteCard : public Component {
  public:
    static constexpr float kToastSeconds = 1.8f;

    DailyCompleteCard(DailyCompleteCardDeps deps) : d_(std::move(deps)) {}
    // Copies the day's result; true when the clipboard took it.
    bool Share();
    // The text the last share copied.
    const std::string& sharedText() const { return shared_; }

    Text* timeText = nullptr;
    Text* hintsText = nullptr;
    Text* streakText = nullptr;
    Text* rewardText = nullptr;
    Node* toast = nullptr;
    Text* toastText = nullptr;

  protected:
    void OnEnable() override;

  private:
    std::string Say(const char* key, const char* fallback) const;
    DailyCompleteCardDeps d_;
    std::string shared_;
};

// Builds the card on the completion view `view` (inactive; the view shows it in the series
// progress' turn), and the toast over it.
DailyCompleteCard* BuildDailyCompleteCard(Node* view, DailyCompleteCardDeps deps);

// A round speaker button at `place` under `parent`, reading `passage()` aloud through `reader`;
// hidden while reading aloud is not offered.
Node* AddSpeakerButton(Node* parent, const char* name, const struct Place& place, ReadAloud& reader,
                       SoundManager* sound, std::function<std::string()> passage,
                       std::function<std::string()> language);

}  // namespace wl
