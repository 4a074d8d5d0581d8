#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScene.h"
#include "app/AccessibleButtons.h"
#include "shell/SceneFlow.h"

// The buttons a screen reader is offered: named with the game's words (or a name of their own
// for icons), in reading order, at the centre a press taps.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

std::vector<std::string> Names(const std::vector<AccessibleButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.name);
    return out;
}

TEST(AccessibleButtonsTest, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
    std::vector<AccessibleButton> b = {
        {"c", "c", {500, 400}}, {"a", "a", {900, 100}}, {"b", "b", {100, 110}},  // b and a share a row
        {"d", "d", {50, 900}},  {"e", "e", {600, 890}},
    };
    SortInReadingOrder(b, 20);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
}

TEST(AccessibleButtonsTest, TheHomeAndPlayViewsOfferEveryButtonByName) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1);
    const HeadlessProbe probe = scene.probe();
    auto home = AccessibleButtons(*scene.stage, probe, &scene.stores->language());
    // icons get names of their own; the play button says what it shows
    const std::vector<std::string> names = Names(home);
    for (const char* name : {"Settings", "Statistics", "Coins", "Chapters"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(home.size(), probe.VisibleButtons().size());
    for (size_t i = 1; i < home.size(); ++i)
        EXPECT_LE(home[i - 1].centre.y, home[i].centre.y + scene.stage->screenPixels().y * 0.02f);

    // a press at a button's centre is the game's button pressed
    auto settings =
        std::find_if(home.begin(), home.end(), [](const auto& b) { return b.id == "SettingsButton"; });
    ASSERT_NE(settings, home.end());
    scene.Down(scene.stage->OutputToWorld(settings->centre));
    scene.Up(scene.stage->OutputToWorld(settings->centre));
    scene.Run(1);
    auto dialog = Names(AccessibleButtons(*scene.stage, probe, &scene.stores->language()));
    EXPECT_NE(std::find(dialog.begin(), dialog.end(), "Close"), dialog.end());
    EXPECT_NE(std::find(dialog.begin(), dialog.end(), "Less motion"), dialog.end())
        << "a switch is named by its row's label";
    scene.stage->onBack();
    scene.Run(1);

    scene.Reopen();
    scene.Run(1.5);
    auto play = Names(AccessibleButtons(*scene.stage, probe, &scene.stores->language()));
    for (const char* name : {"Back", "Hint", "Fan", "Shuffle"})
        EXPECT_NE(std::find(play.begin(), play.end(), name), play.end()) << name;
    for (const auto& n : play) EXPECT_FALSE(n.empty());
    EXPECT_EQ(play.front(), "Back");  // the top left comes first
}

}  // namespace
}  // namespace wl
