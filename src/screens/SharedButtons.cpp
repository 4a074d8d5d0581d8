/*
 * Builds the layer of shared buttons and hands them to the coordinator. Taps go straight to
 * coordinator methods, while the coordinator moves the buttons through the sliding wrappers
 * registered at the end. The slot number ties both sides together: it indexes the returned array
 * as well as the coordinator's own table.
 */
#include "screens/SharedButtons.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "screens/UIViewController.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"

namespace wl {

SharedButtons BuildSharedButtons(Node* canvas, UIViewController& coordinator, SoundManager* sound) {
    // The shuffle, hint, fan, bonus-word and dictionary slots stay null here.
    SharedButtons s;
    Resources& res = canvas->stage().resources();
    s.layer = AddNode(canvas, "SharedButtons", Place::Fill());
    const Vec2 round{128, 128};

    PillButton back = AddPillButton(s.layer, "BackButton", Place::At({0, 1}, round, {36, -36}),
                                    Color::Hex("4B8FE2"), {}, 0, &res, "Sprites/icons/back");
    // The tap handlers hold the coordinator by reference, so it must outlive these buttons.
    back.button->onClick.Add([&coordinator] { coordinator.GoBack(); });
    s.slots[UIViewController::kBack] = back.node;

    // Leaves 20 units beside the back button: 184 - 36 - 128.
    PillButton chapters = AddPillButton(s.layer, "ChaptersButton", Place::At({0, 1}, round, {184, -36}),
                                        Color::Hex("F29E4C"), {}, 0, &res, "Sprites/icons/book");
    chapters.button->onClick.Add([&coordinator] { coordinator.OpenChapters(); });
    s.slots[UIViewController::kChapters] = chapters.node;

    s.coinSlot = AddNode(s.layer, "CoinCounter", Place::At({1, 1}, {280, 112}, {-36, -44}));
    s.slots[UIViewController::kCoins] = s.coinSlot;

    // The power-up strip along the bottom edge; its buttons come with the economy.
    s.bottomStrip = AddNode(s.layer, "BottomViewRect", Place::Bottom({1080, 220}, 0));
    coordinator.BottomViewRect = s.bottomStrip;

    // The settings gear, where the back button is on the other screens (home has none).
    PillButton settings = AddPillButton(s.layer, "SettingsButton", Place::At({0, 1}, round, {36, -36}),
                                        Color::Hex("8E7CC3"), {}, 0, &res, "Sprites/icons/gear");
    settings.button->onClick.Add([&coordinator] { coordinator.OpenSettingPage(); });
    s.slots[UIViewController::kSettings] = settings.node;
    for (Node* clicks : {settings.node, back.node, chapters.node})
        clicks->AddComponent<AFXButton>(sound, UIAFX::ui_click);

    const float up = 400;
    for (int i : {UIViewController::kSettings, UIViewController::kChapters, UIViewController::kBack,
                  UIViewController::kCoins}) {
        Node* slot = s.slots[static_cast<size_t>(i)];
        // Registered under the slot's own number, because PrepareForView looks buttons up by it.
        // The coin counter gets 0 where the left-hand buttons get -400.
        coordinator.SetButton(i, MakeSlidingButton(slot, i == UIViewController::kCoins ? 0 : -up, up));
    }
    return s;
}

}  // namespace wl
