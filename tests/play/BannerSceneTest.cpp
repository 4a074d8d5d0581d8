#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/Text.h"
#include "platform/testing/RecordingSpeech.h"
#include "play/EncourageCtrl.h"

// The banner as the ad policy brings it (the house ads, the banner above unlocked level 4): what
// it does to the completion view's buttons and to the praise ribbon over the board.

namespace wl {
namespace {

using testing::PlayScene;

const ProbeButton* Find(const std::vector<ProbeButton>& buttons, const std::string& name) {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

bool Overlap(const ProbeButton& a, const ProbeButton& b) {
    return std::abs(a.centre.x - b.centre.x) < (a.size.x + b.size.x) / 2 &&
           std::abs(a.centre.y - b.centre.y) < (a.size.y + b.size.y) / 2;
}

// Level 5 of the economy pack on its frontier, past the banner's level or (moved to 9) below it.
void BootLevel5(PlayScene& scene, bool banner) {
    scene.withAds = true;
    scene.configJson = testing::kEconomyConfig;
    if (!banner) {
        const std::string at = R"("banner_ads": {"after_level": 4})";
        scene.configJson.replace(scene.configJson.find(at), at.size(), R"("banner_ads": {"after_level": 9})");
    }
    scene.Boot(testing::kEconomyPack, 5, 5);
    scene.Run(2.0);
    ASSERT_EQ(scene.ads->AdOnScreen(), banner ? "banner" : "none");
}

// Every button of the completion view stays clear of the others and of the banner, and the
// dictionary and bonus-word buttons stand on the strip the banner lifts.
TEST(BannerSceneTest, CompletionButtonsRiseWithTheBottomStrip) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        PlayScene scene;
        BootLevel5(scene, banner);
        for (const char* word : {"BEGINNING", "WORD"}) scene.SwipeWord(word);
        scene.Run(8.0);
        ASSERT_EQ(scene.View(), SceneType::GameComplete);
        const auto buttons = scene.probe().VisibleButtons();
        std::string names;
        for (const auto& b : buttons) names += b.name + " ";
        for (const char* name : {"NextButton", "CompleteDictionaryButton", "BonusWordButton"})
            EXPECT_TRUE(Find(buttons, name)) << name << " not on screen; shown: " << names;
        EXPECT_EQ(Find(buttons, "BannerAd") != nullptr, banner) << names;
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i], buttons[j]))
                    << buttons[i].name << " overlaps " << buttons[j].name;
        // The two round buttons share one row, as the play view's power-ups do.
        const auto* dictionary = Find(buttons, "CompleteDictionaryButton");
        const auto* bonus = Find(buttons, "BonusWordButton");
        if (dictionary && bonus) {
            EXPECT_NEAR(dictionary->centre.y, bonus->centre.y, 0.5f);
        }
    }
}

// Home's own buttons stay clear of each other and of the banner: the statistics button near the
// bottom edge rises with it.
TEST(BannerSceneTest, HomeButtonsStandClearOfTheBanner) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        PlayScene scene;
        scene.withAds = true;
        scene.configJson = testing::kEconomyConfig;
        if (!banner) {
            const std::string at = R"("banner_ads": {"after_level": 4})";
            scene.configJson.replace(scene.configJson.find(at), at.size(),
                                     R"("banner_ads": {"after_level": 9})");
        }
        scene.BootHome(testing::kEconomyPack, 5, 5);
        scene.Run(2.0);
        ASSERT_EQ(scene.View(), SceneType::Home);
        ASSERT_EQ(scene.ads->AdOnScreen(), banner ? "banner" : "none");
        const auto buttons = scene.probe().VisibleButtons();
        ASSERT_TRUE(Find(buttons, "StatisticsButton"));
        EXPECT_EQ(Find(buttons, "BannerAd") != nullptr, banner);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i], buttons[j]))
                    << buttons[i].name << " overlaps " << buttons[j].name;
    }
}

// The play view's buttons after the first find, when the dictionary button has come in under the
// coins: none covers another or the banner (the passage's speaker stands beside the title).
TEST(BannerSceneTest, PlayButtonsStandClearOfEachOtherAfterAFind) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        PlayScene scene;
        RecordingSpeech speech;  // a machine that can read aloud shows the speaker
        scene.platform.speech = &speech;
        BootLevel5(scene, banner);
        scene.SwipeWord("BEGINNING");
        scene.Run(2.0);
        const auto buttons = scene.probe().VisibleButtons();
        std::string names;
        for (const auto& b : buttons) names += b.name + " ";
        for (const char* name : {"DictionaryButton", "PassageSpeakerButton"})
            EXPECT_TRUE(Find(buttons, name)) << name << " not on screen; shown: " << names;
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i], buttons[j]))
                    << buttons[i].name << " overlaps " << buttons[j].name;
    }
}

// Three quick finds bring the praise; with the banner (from the ad policy, not set by hand) the
// ribbon lands 60 units higher over the square board of level 5 on a tall screen.
TEST(BannerSceneTest, ThePraiseRibbonStandsAboveTheBanner) {
    float ribbon[2] = {0, 0};
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        PlayScene scene;
        BootLevel5(scene, banner);
        auto* praise = EncourageCtrl::Instance;
        ASSERT_TRUE(praise);
        // Three finds within six seconds, as the board reports them.
        for (int i = 0; i < 3; ++i) {
            praise->CrossWordCount();
            scene.Run(0.5);
        }
        ASSERT_TRUE(praise->isPlaying);
        const PlayGameNodes& v = scene.Nodes();
        ribbon[banner] = (v.ribbon->position().y - v.root->position().y) / v.root->lossyScale().y;
    }
    EXPECT_NEAR(ribbon[0], -585, 0.01f);
    EXPECT_NEAR(ribbon[1], -525, 0.01f);
}

}  // namespace
}  // namespace wl
