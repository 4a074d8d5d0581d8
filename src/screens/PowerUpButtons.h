#pragma once
// The power-up buttons of the play screen in the shared bottom strip (shuffle, hint, fan) with the
// price labels of the hint and the fan, and the bonus-word button with its counter. They fill the
// coordinator's slots 4, 5, 8 and 6 and slide in and out with the other shared buttons.
#include "play/BonusWordBtn.h"

namespace wl {

class Board;
class FanPriceObject;
class GameConfig;
class GameData;
class HintPriceObject;
class PlayerCoinManager;
class Node;
class SoundManager;
class Text;
class UIViewController;
struct SharedButtons;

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

// `bonusDeps` gives the bonus-word button what it needs, with the letter flight made here.
PowerUpButtons BuildPowerUpButtons(
    SharedButtons& shared, UIViewController& coordinator, GameData& data, GameConfig& config,
    PlayerCoinManager& coins, SceneNavigator* scenes, const Board& board,
    const std::function<BonusWordBtn::Deps(FlyBonusWordController&)>& bonusDeps,
    SoundManager* sound = nullptr);

}  // namespace wl
