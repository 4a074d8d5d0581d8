#pragma once
// The praise ribbon: three target words found within six seconds earn a word of praise in the
// current language, shown on a ribbon that slides across for two seconds.
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class LetterGridLayout;
class Particles;
class Text;

class EncourageCtrl : public Component, public SingleInstance<EncourageCtrl> {
  public:
    static const std::vector<std::vector<std::string>> ConArrs;

    EncourageCtrl(Node* ribbon, Text* encourageText, int language, bool tallScreen);

    void CrossWordCount();
    // Counts the target words the passage reports, for as long as this component lives.
    void Listen(LetterGridLayout& passage);
    void Play();
    void OnLanguageChanged(int language);
    // Text and ribbon heights for the screen, the grid shape and the banner.
    static Vec2 Anchors(bool tallScreen, bool squareGrid, bool banner);
    void SetBannerShown(bool on) { banner_ = on; }
    void SetSquareGrid(bool on) { square_ = on; }
    // A dark copy drawn just under the praise, so white letters read on the light board.
    void SetShadow(Text* shadow) { shadow_ = shadow; }
    // The bursts played with each praise, in order, half a second apart.
    void SetFireworks(std::vector<Particles*> fireworks) { Firework = std::move(fireworks); }
    const std::vector<Particles*>& fireworks() const { return Firework; }
    // Three bursts of sparks in the praise's colours, made under `parent` (the praise's parent).
    static std::vector<Particles*> MakeFireworks(Node* parent);

    std::vector<std::string> EncourageStrs;
    double lastTime_0 = 0, lastTime_1 = 0;
    bool isPlaying = false;

  protected:
    void Awake() override;

  private:
    Node* Ribbon;
    Text* EncourageText;
    Text* shadow_ = nullptr;
    std::vector<Particles*> Firework;
    bool tall_;
    bool square_ = true;
    bool banner_ = false;
    Subscription foundSub_;
};

}  // namespace wl
