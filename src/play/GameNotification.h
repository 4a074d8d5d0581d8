#pragma once
// The notice banner at the top of the board that says why a swipe did not count: a word length no
// target has, or a bonus word found before. It slides in, rests half a second and slides back.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

namespace wl {

class ColorConfig;
class LanguageService;
class Board;
class RoundedRect;
class Text;

class GameNotification : public Component {
  public:
    GameNotification(Board& board, RoundedRect* img, Text* content, ColorConfig* colors,
                     LanguageService* language)
        : board_(board), img_(img), content_(content), colors_(colors), language_(language) {}

    void onWrongWordLength();
    void onBounsWordAlreayFound(const std::string& word);
    void move();
    float hiddenY() const;
    bool sliding() const { return moveTween_ != nullptr; }
    std::string text() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Board& board_;
    RoundedRect* img_;
    Text* content_;
    ColorConfig* colors_;
    LanguageService* language_;
    TweenPtr moveTween_;
    std::vector<Subscription> subs_;
};

}  // namespace wl
