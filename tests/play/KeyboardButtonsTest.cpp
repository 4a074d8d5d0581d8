#include <gtest/gtest.h>

#include <algorithm>

#include "EconomyFixture.h"
#include "board/GUILinePath.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Window.h"
#include "uikit/KeyboardFocus.h"

// The screen's buttons from the keyboard: Tab and Shift-Tab, Enter, the power-ups' letter keys.

namespace wl {
namespace {

using testing::BootEconomy;
using testing::PlayScene;

void Key(PlayScene& scene, int code) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = code;
    scene.stage->QueueInput(e);
    scene.stage->Frame(1.0 / 60);
}

float Coins(PlayScene& s) {
    return s.stores->data().CoinBalance();
}

TEST(KeyboardButtonsTest, TabWalksTheButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    KeyboardFocus* focus = KeyboardFocus::Instance;
    ASSERT_NE(focus, nullptr);
    const std::vector<Button*> buttons = focus->FocusableButtons();
    ASSERT_GE(buttons.size(), 4u);
    std::vector<std::string> names;
    for (Button* b : buttons) names.push_back(b->node()->name());
    // the power-up row reads left to right: shuffle, hint, fan
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    ASSERT_LT(at("HintButton"), static_cast<long>(names.size()));
    EXPECT_LT(at("ShuffleButton"), at("HintButton"));
    EXPECT_LT(at("HintButton"), at("FanButton"));

    Key(scene, KeyCode::Tab);
    EXPECT_EQ(focus->focused(), buttons.front());
    Key(scene, KeyCode::ShiftTab);
    Key(scene, KeyCode::ShiftTab);
    EXPECT_EQ(focus->focused(), buttons[buttons.size() - 2]);

    // the board's cursor is out (an arrow) when Tab goes to the buttons: Enter stays the button's
    Key(scene, KeyCode::Right);
    ASSERT_FALSE(focus->hasFocus());
    while (!focus->hasFocus() || focus->focused()->node()->name() != "HintButton") Key(scene, KeyCode::Tab);
    EXPECT_TRUE(focus->tooltipShown());
    EXPECT_EQ(focus->tooltip()->text(), "Hint (H)");
    // Enter is the button's, through the touch path: the hint is bought, the board untouched
    ASSERT_FLOAT_EQ(Coins(scene), 200);
    Key(scene, KeyCode::Enter);
    scene.Run(0.2);
    EXPECT_FLOAT_EQ(Coins(scene), 180);
    EXPECT_FALSE(GUILinePath::Instance->tapAnchor().has_value());
    // an arrow goes back to the board and drops the ring and the tooltip
    Key(scene, KeyCode::Down);
    EXPECT_FALSE(focus->hasFocus());
    EXPECT_FALSE(focus->tooltipShown());
}

TEST(KeyboardButtonsTest, PowerUpLettersPressTheirButtonsOnlyWhileTheyTakeTouches) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    ASSERT_FLOAT_EQ(Coins(scene), 200);
    Key(scene, 'h');
    scene.Run(0.2);
    EXPECT_FLOAT_EQ(Coins(scene), 180);
    Key(scene, 'x');  // no button's key: nothing
    scene.Run(0.2);
    EXPECT_FLOAT_EQ(Coins(scene), 180);
    // away from the play view the power-up row is gone and so are its keys
    ASSERT_TRUE(scene.Press("BackButton"));
    scene.Run(1.5);
    ASSERT_NE(scene.View(), SceneType::GamePlay);
    Key(scene, 'h');
    scene.Run(0.2);
    EXPECT_FLOAT_EQ(Coins(scene), 180);
}

}  // namespace
}  // namespace wl
