/*
 * Turns a passage into speakable text, speaks it and ties the music's volume to the reading.
 * Buttons start and stop readings through a shared ReadAloud, and each remembers in mine_ whether
 * the current one is its own, so that leaving one view does not silence another's reading. Each
 * button's Update() drives Poll(), which notices a reading that ended by itself, and then
 * Refresh(), which brings visibility and icon into line.
 */
#include "play/ReadAloud.h"

#include "content/GameSetting.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Stage.h"
#include "platform/Speech.h"
#include "services/BGMControl.h"

namespace wl {

// White space is only noted and is written before the next kept character, so leading and trailing
// runs vanish. "<b>In  the</b>\nbeginning " becomes "In the beginning". A tag leaves no space of
// its own, and a '<' that is never closed drops the rest of the text.
std::string SpokenText(const std::string& passage) {
    std::string out;
    out.reserve(passage.size());
    bool inTag = false, space = false;
    for (char c : passage) {
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::string SpeechLanguage(const std::string& code) {
    if (code == "jp") return "ja";
    if (code == "se") return "sv";
    return code;
}

bool ReadAloud::Offered() const {
    return speech_ && speech_->Available() && settings_.ReadAloudOn();
}

void ReadAloud::Read(const std::string& passage, const std::string& language) {
    if (!Offered()) return;
    const std::string text = SpokenText(passage);
    if (text.empty()) return;
    // Lowered only once there is something to say: the returns above leave the music untouched.
    if (music_) music_->SetDucked(true);
    speech_->Speak(text, language);
}

void ReadAloud::Stop() {
    if (speech_ && speech_->IsSpeaking()) speech_->Stop();
    if (music_) music_->SetDucked(false);
}

bool ReadAloud::Speaking() const {
    return speech_ && speech_->IsSpeaking();
}

void ReadAloud::Poll() {
    if (speech_) speech_->Poll();
    // Catches the natural end of a reading, for which nobody calls Stop().
    if (music_ && music_->ducked() && !Speaking()) music_->SetDucked(false);
}

ReadAloudButton::ReadAloudButton(ReadAloud& reader, Node* button, Image* icon,
                                 std::function<std::string()> text, std::function<std::string()> language)
    : reader_(reader), button_(button), icon_(icon), text_(std::move(text)), language_(std::move(language)) {}

void ReadAloudButton::OnCreate() {
    pause_ = stage().onPause.Subscribe([this] {
        if (mine_) reader_.Stop();
        mine_ = false;
    });
    if (auto* b = button_ ? button_->GetComponent<Button>() : nullptr)
        click_ = b->onClick.Subscribe([this] { Tap(); });
    Refresh();
}

void ReadAloudButton::Tap() {
    if (mine_ && reader_.Speaking()) {
        reader_.Stop();
        mine_ = false;
    } else {
        reader_.Read(text_ ? text_() : std::string(), language_ ? language_() : std::string("en"));
        // Asked rather than assumed, since Read() returns without speaking when reading is not
        // offered or the text is empty.
        mine_ = reader_.Speaking();
    }
    Refresh();
}

void ReadAloudButton::Update(float) {
    reader_.Poll();
    if (mine_ && !reader_.Speaking()) mine_ = false;
    Refresh();
}

void ReadAloudButton::OnDisable() {
    // The view is going: its passage is not read on over the next one.
    if (mine_) reader_.Stop();
    mine_ = false;
}

void ReadAloudButton::Refresh() {
    const bool offered = reader_.Offered();
    if (!offered && mine_) {
        reader_.Stop();  // the setting was turned off while it read
        mine_ = false;
    }
    // Hides the button's node and not this component's, which has to keep updating to show the
    // button again when the setting comes back.
    if (button_ && button_->activeSelf() != offered) button_->SetActive(offered);
    if (icon_) {
        const char* sprite = mine_ ? "Sprites/icons/stop" : "Sprites/icons/sound";
        // Compares addresses, not text: shown_ only ever holds one of the two literals above, and
        // starts null so that the first call loads a sprite. Later frames load nothing until the
        // state changes.
        if (sprite != shown_) {
            shown_ = sprite;
            icon_->SetSprite(stage().resources().LoadSprite(sprite));
        }
    }
}

}  // namespace wl
