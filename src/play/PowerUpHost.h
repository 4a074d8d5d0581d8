#pragma once
// What the power-up buttons ask of whoever holds the shared buttons (the interface's coordinator):
// to pass a tap on to the presented scene, and to take the buttons' slides into its shared-button
// slots so that they come and go with the other shared buttons.
namespace wl {

class Button;
class UIViewAnimatableButton;

class PowerUpHost {
  public:
    struct Slides {
        UIViewAnimatableButton* shuffle = nullptr;
        UIViewAnimatableButton* hint = nullptr;
        UIViewAnimatableButton* fan = nullptr;
        UIViewAnimatableButton* bonusWords = nullptr;
        Button* fanButton = nullptr;  // turned off while the fan has nothing left to blow away
    };

    virtual void ShuffleWord() = 0;
    virtual void TakeTheHint() = 0;
    virtual void TakeTheFan() = 0;
    virtual void CheckBonusWord() = 0;
    virtual void HoldPowerUpButtons(const Slides& slides) = 0;

  protected:
    ~PowerUpHost() = default;
};

}  // namespace wl
