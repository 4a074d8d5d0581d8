#include <gtest/gtest.h>

#include <optional>

#include "PlayScene.h"
#include "base/SystemInfoAccess.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "screens/UIViewController.h"
#include "uikit/PresentingStack.h"

// Low power: still backgrounds and no ambient decoration, on at a window's first start when the
// battery runs low, and the player's switch in the settings dialog after that.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

struct FakePower : PowerSupply {
    std::optional<int> percent;
    int asked = 0;
    std::optional<int> DischargingBatteryPercent() override {
        ++asked;
        return percent;
    }
};

// The home screen's morning picture, and whether its clouds and birds are over it.
Node* HomeMorning(PlayScene& scene) {
    for (int i = 0; i < scene.stage->canvasCount(); ++i)
        if (Node* bg = scene.stage->canvas(i)->Find("HomeView/BGCanvas")) return bg;
    return nullptr;
}

bool LowPowerInForce(PlayScene& scene) {
    return scene.stage->decorationHeld() && !SystemInfoAccess::isDeviceHighPerformance;
}

TEST(LowPowerTest, TheFirstStartOnALowBatteryTurnsItOnAndTheStoredChoiceWinsAfter) {
    struct Case {
        const char* what;
        std::optional<int> battery;
        bool on;
    };
    const Case cases[] = {
        {"on a battery at 29 %", 29, true},
        {"on a battery at 30 %", 30, false},
        {"on mains power", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene scene;
        FakePower power;
        power.percent = c.battery;
        scene.platform.power = &power;
        scene.BootHome(kPack, 1, 1);
        EXPECT_EQ(scene.stores->settings().LowPowerOn(), c.on);
        EXPECT_EQ(LowPowerInForce(scene), c.on);
        EXPECT_TRUE(scene.stores->settings().HasLowPowerChoice()) << "decided once, at the first start";

        // Later starts keep what was stored, whatever the battery says, and do not ask.
        scene.Shutdown();
        EXPECT_TRUE(SystemInfoAccess::isDeviceHighPerformance) << "a closed game leaves the rating as it was";
        power.percent = c.on ? std::nullopt : std::optional<int>(5);
        scene.BootHome(kPack, 1, 1);
        EXPECT_EQ(power.asked, 1);
        EXPECT_EQ(LowPowerInForce(scene), c.on);
        scene.Shutdown();
    }
    // Without a power supply (headless) nothing is asked or stored.
    PlayScene headless;
    headless.BootHome(kPack, 1, 1);
    EXPECT_FALSE(headless.stores->settings().HasLowPowerChoice());
    EXPECT_FALSE(LowPowerInForce(headless));
}

TEST(LowPowerTest, TheSettingsSwitchStillsTheGameAtOnceAndLetsItGoAgain) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    auto& popups = scene.flow->coordinator()->popups();
    auto& pages = scene.flow->coordinator()->pages;
    auto toggle = [&] {
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_EQ(popups.top(), pages.settingPage);
        ASSERT_TRUE(scene.Press("LowPowerSwitch"));
        scene.Run(0.2);
        scene.stage->onBack.Raise();
        scene.Run(0.6);
    };
    ASSERT_FALSE(LowPowerInForce(scene));
    Node* morning = HomeMorning(scene);
    ASSERT_NE(morning, nullptr);
    ASSERT_NE(morning->Find("Ambient"), nullptr) << "the morning lives";
    toggle();
    EXPECT_TRUE(LowPowerInForce(scene));
    // The still picture a start with still backgrounds shows, not the scene stopped halfway.
    EXPECT_EQ(morning->Find("Ambient"), nullptr);
    EXPECT_EQ(scene.prefs.GetInt("low_power_setting", -1), 1);
    Node* sw = pages.settingPage->Find("Card/Rows/List/LowPowerRow/LowPowerSwitch");
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->Find("On")->activeSelf());
    toggle();
    EXPECT_FALSE(LowPowerInForce(scene));
    EXPECT_TRUE(SystemInfoAccess::isDeviceHighPerformance);
    EXPECT_NE(morning->Find("Ambient"), nullptr) << "and lives again";
    EXPECT_EQ(scene.prefs.GetInt("low_power_setting", -1), 0);
}

}  // namespace
}  // namespace wl
