#include "screens/DailyVerseButton.h"

#include "base/LanguageService.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// Follows the interface language.
class DailyVerseCaption : public Component {
  public:
    DailyVerseCaption(LanguageService* language, Text* caption) : language_(language), caption_(caption) {}

  protected:
    void Awake() override {
        Set();
        if (language_) sub_ = language_->ChangeLanguageEvent.Subscribe([this] { Set(); });
    }

  private:
    void Set() {
        if (caption_)
            caption_->SetText(language_ ? language_->GetStringByKey("DailyVerse", "Today's verse")
                                        : std::string("Today's verse"));
    }
    LanguageService* language_;
    Text* caption_;
    Subscription sub_;
};

}  // namespace

Node* AddDailyVerseButton(Node* homeRoot, LanguageService* language, SoundManager* sound,
                          std::function<void()> open) {
    Resources& res = homeRoot->stage().resources();
    // Between the tagline and the play button: clear of the statistics button in the corner.
    PillButton b = AddPillButton(homeRoot, "DailyVerseButton", Place::Centre({600, 128}, {0, -70}),
                                 Color::Hex("3A9AD9"), "Today's verse", 52, &res, "Sprites/icons/sun");
    b.caption->SetWrap(false);
    b.caption->SetBestFit(true, 36, 52);
    b.node->AddComponent<AFXButton>(sound, UIAFX::play_click);
    b.node->AddComponent<DailyVerseCaption>(language, b.caption);
    b.button->onClick.Add(std::move(open));
    return b.node;
}

}  // namespace wl
