#pragma once
// Reading the passage aloud: the speaker buttons of the play view's passage card and of the
// completion view go through one ReadAloud, which speaks in the Bible's language, lowers the music
// while it reads and raises it again when the reading ends or is stopped.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class BGMControl;
class Button;
class GameSetting;
class Image;
class Speech;
struct Sprite;

// The passage as it is read: colour and size tags dropped, runs of white space made one.
std::string SpokenText(const std::string& passage);
// The speech language of an interface language code ("jp" -> "ja", "se" -> "sv").
std::string SpeechLanguage(const std::string& languageCode);

class ReadAloud {
  public:
    // No speech: the buttons stay hidden. No music control: the music is left as it is.
    ReadAloud(Speech* speech, GameSetting& settings, BGMControl* music = nullptr)
        : speech_(speech), settings_(settings), music_(music) {}

    // Whether a speaker button shows at all: something can speak and the setting is on.
    bool Offered() const;
    void Read(const std::string& passage, const std::string& language);
    void Stop();
    bool Speaking() const;
    // Once a frame: the music comes back once the reading has ended by itself.
    void Poll();

  private:
    Speech* speech_;
    GameSetting& settings_;
    BGMControl* music_;
};

// One speaker button: shown while ReadAloud is offered, reads the text it is given on a tap and
// stops on a second; the reading also stops when its view goes and when the game pauses. It sits
// on a holder that stays active and shows or hides the button under it.
class ReadAloudButton : public Component {
  public:
    ReadAloudButton(ReadAloud& reader, Node* button, Image* icon, std::function<std::string()> text,
                    std::function<std::string()> language);
    bool mine() const { return mine_; }
    void Tap();

  protected:
    void OnCreate() override;
    void Update(float dt) override;
    void OnDisable() override;

  private:
    void Refresh();
    ReadAloud& reader_;
    Node* button_;
    Image* icon_;
    std::function<std::string()> text_, language_;
    bool mine_ = false;  // the reading going on was started here
    const char* shown_ = nullptr;
    Subscription pause_, click_;
};

}  // namespace wl
