// The series' scene behind the play view, in the real game: a living scene per background file,
// kept while the next series shares the file, rebuilt when the file changes, kept across a
// language change that rebuilds the catalogue, and a still picture on a device marked
// low-performance.
#include <gtest/gtest.h>

#include "../content/ContentTestSupport.h"
#include "PlayScene.h"
#include "base/SystemInfoAccess.h"
#include "content/ChapterData.h"
#include "content/GameInfoHolder.h"
#include "content/WordSeries.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/UIViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "uikit/AmbientDecoration.h"
#include "uikit/BackgroundControl.h"
#include "uikit/Theme.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES.#PASTURES;GREEN\n"
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS\n";

// Three one-level series: the first two share the garden, the third is by the sea (or `third`).
std::string Catalogue(const std::string& chapter, const std::string& series, const char* third = "sea.png") {
    std::string json = R"([{"package_name":")" + chapter + R"(","chapters":[)";
    const char* files[] = {"garden.png", "garden.png", third};
    for (int i = 0; i < 3; ++i)
        json += std::string(i ? "," : "") + R"({"name":")" + series + " " + std::to_string(i + 1) +
                R"(","levels":1,"digit_color":"ffffff","fill_color":"3da35d","bgimg":")" + files[i] + R"("})";
    return json + "]}]";
}

class BackgroundScene : public ::testing::Test {
  protected:
    BackgroundScene() {
        scene.files.SetAsset("Data/chapters.bytes",
                             test::MakeZip({{"chapters_en.json", Catalogue("Test", "Psalms")},
                                            {"chapters_de.json", Catalogue("Prüfung", "Psalmen")}}));
        scene.files.SetAsset("Data/Bible/bible_level_en.bytes", test::MakeZip({{"levels.txt", kPack}}));
        scene.files.SetAsset("LocalizationConfig.json", R"({"EN": "English", "DE": "Deutsch"})");
        scene.files.SetAsset("Localization/English/Common.json", R"({"Level": "Level {0}"})");
        scene.files.SetAsset("Localization/Deutsch/Common.json", R"({"Level": "Stufe {0}"})");
    }
    ~BackgroundScene() override { SystemInfoAccess::isDeviceHighPerformance = true; }

    void Boot(int level, const char* third = "sea.png") {
        scene.Boot(kPack, level, 3, 1, [this, third] {
            RgbaImage pixel{1, 1, {255, 255, 255, 255}};
            for (const char* name : {"Sprites/bg/garden", "Sprites/bg/sea", "Sprites/bg/starry_night"})
                scene.stage->resources().CreateSprite(name, pixel);
            scene.stores->chapters().BuildFromText(Catalogue("Test", "Psalms", third), 3);
            scene.stores->info().RestorePlayingLevel();
        });
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    // Home, then the play view on `level`: the play view prepares it and asks for its scene.
    void PlayLevel(int level) {
        scene.flow->scenes()->SwitchToHomeScene();
        scene.Run(1.0);
        scene.stores->info().SelectLevel(level);
        scene.flow->scenes()->SwitchToPlayGameScene();
        scene.Run(1.5);
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    void SwitchLanguage(const std::string& code) {
        scene.flow->scenes()->SwitchToHomeScene();
        scene.Run(1.0);
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("LanguageButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("Language_" + code));
        scene.stage->onBack();
        scene.Run(0.5);
        ASSERT_TRUE(scene.flow->coordinator()->popups().empty());
    }
    BackgroundControl* Backdrop() const {
        for (Node* c : scene.flow->canvases())
            if (auto* b = c->GetComponent<BackgroundControl>()) return b;
        return nullptr;
    }
    // The living scenes under the backdrop's picture, built and not destroyed.
    int LiveScenes() const {
        int n = 0;
        Node* picture = Backdrop()->backgroundImage->node();
        for (int i = 0; i < picture->childCount(); ++i)
            n += picture->child(i)->destroyed() ? 0 : picture->child(i)->name().rfind("DynamicBG/", 0) == 0;
        return n;
    }
    // When the shown scene's first cloud started: a rebuilt scene has new clouds.
    double SceneBorn() const {
        Node* s = Backdrop()->lastSeriesBackgroundObject;
        auto* cloud = s ? s->GetComponentInChildren<DynamicCloud>(true) : nullptr;
        return cloud ? cloud->startTime : -1;
    }

    // From a day level (the first) to the night (the third) and back to the day (the second).
    void ExpectWhiteUnderTheNight(const std::string& night) {
        const Color day = scene.Nodes().levelText->color();
        EXPECT_NE(day, Color::White());
        PlayLevel(3);
        EXPECT_EQ(Backdrop()->shown(), night);
        EXPECT_EQ(scene.Nodes().levelText->color(), Color::White());
        PlayLevel(2);
        EXPECT_EQ(scene.Nodes().levelText->color(), day);
    }

    PlayScene scene;
};

TEST_F(BackgroundScene, SeriesSharingABackgroundKeepItsSceneAndANewFileReplacesIt) {
    Boot(1);
    BackgroundControl* back = Backdrop();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->shown(), "DynamicBG/garden");
    EXPECT_EQ(LiveScenes(), 1);
    EXPECT_EQ(back->backgroundImage->color().a, 0) << "the still picture steps aside";
    const double born = SceneBorn();
    ASSERT_GE(born, 0);

    PlayLevel(2);  // the second series, the same garden
    EXPECT_EQ(scene.stores->info().currentSeries->name, "Psalms 2");
    EXPECT_EQ(SceneBorn(), born) << "not rebuilt";
    EXPECT_EQ(LiveScenes(), 1);

    PlayLevel(3);  // by the sea
    EXPECT_EQ(back->shown(), "DynamicBG/sea");
    EXPECT_EQ(LiveScenes(), 1) << "the garden went when the sea came";
    EXPECT_GT(SceneBorn(), born);
}

TEST_F(BackgroundScene, ALanguageChangeKeepsTheSceneOfTheSameFile) {
    Boot(1);
    const double born = SceneBorn();
    SwitchLanguage("DE");
    PlayLevel(1);
    EXPECT_EQ(scene.stores->info().currentSeries->name, "Psalmen 1") << "the catalogue was rebuilt";
    EXPECT_EQ(Backdrop()->shown(), "DynamicBG/garden");
    EXPECT_EQ(SceneBorn(), born);
    PlayLevel(3);
    EXPECT_EQ(Backdrop()->shown(), "DynamicBG/sea");
    SwitchLanguage("EN");
    PlayLevel(3);
    EXPECT_EQ(Backdrop()->shown(), "DynamicBG/sea");
    EXPECT_EQ(LiveScenes(), 1);
}

TEST_F(BackgroundScene, ALowPerformanceDeviceShowsTheStillPicture) {
    SystemInfoAccess::isDeviceHighPerformance = false;
    Boot(1);
    BackgroundControl* back = Backdrop();
    EXPECT_EQ(back->shown(), "Sprites/bg/garden");
    EXPECT_EQ(back->backgroundImage->color(), Color::White());
    ASSERT_NE(back->backgroundImage->sprite(), nullptr);
    EXPECT_EQ(LiveScenes(), 0);
    EXPECT_EQ(back->lastSeriesName, "") << "not recorded: loaded again on every call";
    PlayLevel(3);
    EXPECT_EQ(back->shown(), "Sprites/bg/sea");
    EXPECT_EQ(LiveScenes(), 0);
}

// The level number stands on the scene: dark ink on a day sky, white under the night's, living
// scene or still picture alike.
TEST_F(BackgroundScene, TheLevelNumberTurnsWhiteUnderANightSky) {
    Boot(1, "starry_night.png");
    ExpectWhiteUnderTheNight("DynamicBG/starry_night");
}

TEST_F(BackgroundScene, TheLevelNumberTurnsWhiteUnderANightSkyInTheStillPicture) {
    SystemInfoAccess::isDeviceHighPerformance = false;
    Boot(1, "starry_night.png");
    ExpectWhiteUnderTheNight("Sprites/bg/starry_night");
}

TEST_F(BackgroundScene, TheDarkThemeDimsTheLivingSceneAsItDoesTheStillPicture) {
    // The dark look's light texts (the level title) stand on the scene itself: a bright sky
    // behind them would leave them unreadable.
    Boot(1);
    Node* shown = Backdrop()->lastSeriesBackgroundObject;
    ASSERT_NE(shown, nullptr);
    const Theme dark(true);
    int pictures = 0;
    for (Image* image : shown->GetComponentsInChildren<Image>(true)) {
        if (image->node()->name().rfind("Light_", 0) == 0) continue;  // twinkles are lights
        SCOPED_TRACE(image->node()->name());
        ++pictures;
        EXPECT_LT(Theme::Luminance(dark.Map(Color::White(), image->colorRole(), image->kind())), 0.3f);
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace wl
