#pragma once
// The coin counter every screen shares (the coordinator's button 3): a white pill with the coin
// and the balance, which the coin flights aim at.
#include "uikit/Layout.h"

namespace wl {

class GameConfig;
class GameData;
class Image;
class Node;
class PlayerCoinText;
class Text;

struct CoinCounter {
    Node* node = nullptr;   // the panel ("CoinPanel"); it pulses on gains
    Image* icon = nullptr;  // where the flying coins end
    Text* text = nullptr;
    PlayerCoinText* coinText = nullptr;
};

// At the top right unless placed otherwise (Place::Fill() fills a slot made for it).
CoinCounter BuildCoinCounter(Node* parent, GameData& data, GameConfig& config,
                             const Place& place = Place::At({1, 1}, {300, 96}, {-36, -44}));

}  // namespace wl
