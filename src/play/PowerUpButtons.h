#pragma once
// The power-up buttons of the play screen in the shared bottom strip (shuffle, hint, fan) with the
// price labels of the hint and the fan, and the bonus-word button with its counter. They fill the
// coordinator's slots (through the PowerUpHost) and slide in and out with the other shared buttons.
#include <functional>

#include "base/OptionalRef.h"
#include "play/BonusWordBtn.h"
#include "play/PowerUpHost.h"

namespace wl {

class Board;
class FanPriceObject;
class GameConfig;
class GameData;
class HintPriceObject;
class PlayerCoinManager;
class Node;
class SoundManager;
class SceneNavigator;
class Text;

struct PowerUpButtons {
    Node* shuffle = nullptr;
    Node* hint = nullptr;
    Node* fan = nullptr;
    Node* bonusWords = nullptr;  // the button (its slot slides)
    HintPriceObject* hintPrice = nullptr;
    FanPriceObject* fanPrice = nullptr;
    BonusWordBtn* bonus = nullptr;
    FlyBonusWordController* fly = nullptr;
};

// The height of the strip's row of buttons, price tags included (canvas units from its bottom).
inline constexpr float kPowerUpRowHeight = 230;

struct PowerUpButtonsDeps {
    Node& strip;        // the shared bottom strip the row stands on
    Node& flightLayer;  // above every button: the letters of new bonus words fly here
    PowerUpHost& host;  // hears the taps and holds the slides
    GameData& data;
    GameConfig& config;
    PlayerCoinManager& coins;
    SceneNavigator& scenes;
    const Board& board;
    // Gives the bonus-word button what it needs, with the letter flight made here.
    std::function<BonusWordBtn::Deps(FlyBonusWordController&)> bonusDeps;
    OptionalRef<SoundManager> sound = {};  // none: silent buttons
};

PowerUpButtons BuildPowerUpButtons(const PowerUpButtonsDeps& deps);

}  // namespace wl
