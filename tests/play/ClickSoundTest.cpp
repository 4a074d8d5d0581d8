#include <gtest/gtest.h>

#include <algorithm>

#include "EconomyFixture.h"

// The click of a tap on the power-ups, the bonus-word button and the chapter and level cells,
// through the pointer path; the power-ups' own effects come on top of it.

namespace wl {
namespace {

using testing::PlayScene;

int Clicks(PlayScene& s) {
    const auto sounds = s.Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "click"));
}

TEST(ClickSoundTest, PowerUpsAndTheBonusWordButtonClick) {
    for (const char* button : {"ShuffleButton", "HintButton", "FanButton", "BonusWordButton"}) {
        SCOPED_TRACE(button);
        PlayScene scene;
        scene.files.SetAsset("AudioClip/click.wav", "clip");
        testing::BootEconomy(scene, 2, 2);
        scene.Run(1.0);
        const int before = Clicks(scene);
        ASSERT_TRUE(scene.Press(button));
        scene.Run(0.1);
        EXPECT_EQ(Clicks(scene), before + 1);
    }
}

TEST(ClickSoundTest, ChapterAndLevelCellsClick) {
    PlayScene scene;
    scene.files.SetAsset("AudioClip/click.wav", "clip");
    scene.BootHome(testing::kEconomyPack, 1, 1);
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("ChaptersButton"));
    scene.Run(2.0);
    ASSERT_EQ(scene.View(), SceneType::ChapterSelect);
    int clicks = Clicks(scene);
    ASSERT_TRUE(scene.Press("Series_1_1"));
    scene.Run(2.0);
    EXPECT_EQ(Clicks(scene), ++clicks) << "the chapter cell";
    ASSERT_EQ(scene.View(), SceneType::LevelSelect);
    ASSERT_TRUE(scene.Press("Level_1"));
    scene.Run(0.1);
    EXPECT_EQ(Clicks(scene), ++clicks) << "the level cell";
}

}  // namespace
}  // namespace wl
