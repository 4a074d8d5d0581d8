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

// Like the play button, the button waits while the daily gift is on its way, so that a tap meant
// for the gift does not open the verse. It lives on the screen's root, so that its wait is not
// cancelled with the button it hides.
class DailyVerseWait : public Component {
  public:
    DailyVerseWait(Node* button, std::function<bool()> popupAboutToShow)
        : button_(button), popupAboutToShow_(std::move(popupAboutToShow)) {}

  protected:
    void Start() override {
        if (!popupAboutToShow_ || !popupAboutToShow_()) return;
        button_->SetActive(false);
        Invoke(2.5, [this] { button_->SetActive(true); });
    }

  private:
    Node* button_;
    std::function<bool()> popupAboutToShow_;
};

}  // namespace

Node* AddDailyVerseButton(Node* homeRoot, LanguageService* language, SoundManager* sound,
                          std::function<void()> open, std::function<bool()> popupAboutToShow) {
    Resources& res = homeRoot->stage().resources();
    // Between the tagline and the play button: clear of the statistics button in the corner.
    PillButton b = AddPillButton(homeRoot, "DailyVerseButton", Place::Centre({600, 128}, {0, -70}),
                                 Color::Hex("3A9AD9"), "Today's verse", 52, &res, "Sprites/icons/sun");
    b.caption->SetWrap(false);
    b.caption->SetBestFit(true, 36, 52);
    b.node->AddComponent<AFXButton>(sound, UIAFX::play_click);
    b.node->AddComponent<DailyVerseCaption>(language, b.caption);
    b.button->onClick.Add(std::move(open));
    homeRoot->AddComponent<DailyVerseWait>(b.node, std::move(popupAboutToShow));
    return b.node;
}

}  // namespace wl
