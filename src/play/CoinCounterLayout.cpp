/*
 * Builds the counter pill from one Place, sizing its icon and text by the panel's height, and
 * attaches the PlayerCoinText that gets the label and panel.
 */
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/CoinCounter.h"
#include "play/PlayerCoinText.h"

namespace wl {

CoinCounter BuildCoinCounter(Node* parent, GameData& data, GameConfig& config, const Place& place) {
    CoinCounter c;
    // The same rectangle with its pivot in the middle, so the pulse grows from the centre.
    Place centred = place;
    // Moving the pivot alone would shift a point-anchored panel, so the position makes up for it:
    // 300 by 96 at (-36, -44) with pivot {1, 1} becomes (-186, -92).
    if (place.anchorMin == place.anchorMax)
        centred.position = place.position + Vec2::Scale(Vec2{0.5f, 0.5f} - place.pivot, place.size);
    centred.pivot = {0.5f, 0.5f};
    auto* pill = AddCard(parent, "CoinPanel", centred, Color::White(), 0);
    c.node = pill->node();
    // At a height of 96 the radius is 48, the icon 76.8 wide and the text inset 91.2, clear of the
    // icon.
    const float h = c.node->size().y;
    pill->SetRadius(h * 0.5f);
    const float side = h * 0.8f;
    Place icon = Place::At({0, 0.5f}, {side, side}, {h * 0.1f + side * 0.5f, 0}).Pivot({0.5f, 0.5f});
    c.icon = AddIcon(c.node, "CoinIcon", icon, parent->stage().resources(), "Sprites/icons/coin");
    c.text = AddLabel(c.node, "CoinText", Place::Fill(h * 0.95f, 0, h * 0.3f, 0), style::kDisplayFont, 48,
                      style::TitleBlue(), TextAnchor::MiddleCenter, "0");
    c.text->SetBestFit(true, 36, 48);
    c.coinText = c.text->node()->AddComponent<PlayerCoinText>(data, config, c.text, c.node);
    return c;
}

}  // namespace wl
