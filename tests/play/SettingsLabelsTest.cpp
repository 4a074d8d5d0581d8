/*
 * Starts the game at its home view once in English and once in German, opens the settings and
 * measures the labels of five switch rows. Each label must use font size 54, take at most two
 * lines and keep its characters inside its own box. The names are also collected into one string,
 * which serves the German check at the end.
 */
#include <gtest/gtest.h>

#include "../support/BuiltContent.h"
#include "PlayScene.h"
#include "base/LanguageType.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/UIViewController.h"

// The settings' switch names in the shipped English and German texts: one size for all of them,
// a long name on two lines (a long German word broken at its hyphen) rather than shrunk.

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack = "Genesis 1:3#And GOD said, Let there be LIGHT: and there was LIGHT.#GOD;LIGHT\n";

TEST(SettingsLabelsTest, SwitchNamesShareOneSizeAndWrapToTwoLines) {
    for (LanguageType language : {LanguageType::EN, LanguageType::DE}) {
        SCOPED_TRACE(static_cast<int>(language));
        PlayScene scene;
        if (!scene.LoadBuiltAssets({"LocalizationConfig.json", "Localization/English/Settings.json",
                                    "Localization/Deutsch/Settings.json"}))
            WL_CONTENT_MISSING("the built English texts are missing");
        // The language is stored before the home view boots, so the settings page is built with
        // that language's texts.
        scene.prefs.SetInt("language", static_cast<int>(language));
        scene.BootHome(kPack, 1, 1);
        scene.Run(1.0);
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.8);
        Node* list = scene.flow->coordinator()->pages.settingPage->Find("Card/Rows/List");
        ASSERT_TRUE(list);
        scene.stage->UpdateLayout();
        std::string names;
        for (const char* row : {"SoundRow", "MusicRow", "NotificationRow", "DarkThemeRow", "ColorBlindRow"}) {
            Node* label = list->Find(std::string(row) + "/Label");
            ASSERT_TRUE(label) << row;
            Text* text = label->GetComponent<Text>();
            names += text->plainText() + " | ";
            EXPECT_FLOAT_EQ(text->usedFontSize(), 54) << row << " \"" << text->plainText() << "\"";
            EXPECT_LE(text->lineCount(), 2) << row;
            const Rect r = label->rect();
            // Corners 0 and 2 are opposite corners, the least and the greatest x and y, so two
            // comparisons each cover the whole character. Half a unit of overhang is tolerated.
            for (const CharQuad& q : text->CharacterQuads()) {
                EXPECT_GE(q.corners[0].x, r.x - 0.5f) << row;
                EXPECT_LE(q.corners[2].x, r.xMax() + 0.5f) << row;
                EXPECT_GE(q.corners[0].y, r.y - 0.5f) << row;
                EXPECT_LE(q.corners[2].y, r.yMax() + 0.5f) << row;
            }
        }
        if (language == LanguageType::DE) {
            // Shows that the German texts were really in use; with English names the size checks
            // above would prove nothing about the long word. Only the word's beginning is
            // searched, so a hyphen further on does not matter.
            EXPECT_NE(names.find("Benachrich"), std::string::npos) << names;
        }
    }
}

}  // namespace
}  // namespace wl
