#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "../support/BuiltContent.h"
#include "EconomyFixture.h"
#include "PlayScene.h"
#include "base/LanguageText.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/WordGestureReceiver.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/PlayGameView.h"
#include "screens/UIViewController.h"

// The text sizes on the tallest passages of the pack beside its largest grids: the card grows, the
// board gives way down to its least cell, what still overflows scrolls in the card; the settings
// row and the desktop's text scaling change it at once.

namespace wl {
namespace {

using testing::PlayScene;

// Two of the shipped levels (716 and 573) whose passages run longest at the larger sizes (seven lines
// at 54) beside the largest grids, 10 x 10 and 10 x 9.
const std::string kTallPack =
    "ECCLESIASTES 8:4-5#Where the word of a king is, there is power: and who may say unto him, What "
    "doest thou? Whoso keepeth the commandment shall feel no evil thing: and a wise man's heart "
    "discerneth both time and judgment.#word;king;power;feel;wise;heart;discerneth\n"
    "PSALMS 119:138-140#Thy testimonies that thou hast commanded are righteous and very faithful. My "
    "zeal hath consumed me, because mine enemies have forgotten thy words. Thy word is very pure: "
    "therefore thy servant loveth it.#commanded;faithful;zeal;consumed;forgotten;words\n";

struct Bounds {
    float xMin, yMin, xMax, yMax;
};

Bounds WorldBounds(const Node* n) {
    auto c = n->WorldCorners();
    Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        b.xMin = std::min(b.xMin, p.x), b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x), b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

std::string Passage(int order) {
    const size_t line = order == 1 ? 0 : kTallPack.find('\n') + 1;
    const size_t start = kTallPack.find('#', line) + 1;
    return kTallPack.substr(start, kTallPack.find('#', start) - start);
}

// The first box's corners lie on its word's first and last letters.
void ExpectBoxesOverTheirWords(int order, const std::string& label) {
    auto* grid = LetterGridLayout::Instance;
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->boxes().empty()) << label;
    const auto& [word, box] = grid->boxes().front();
    const int at = static_cast<int>(Passage(order).find(word));  // ASCII: bytes are characters
    const Vec2 leftDown = grid->GetPosAtText(at, 3);
    EXPECT_NEAR(box->node()->anchoredPosition().x, leftDown.x, 0.01f) << label << " " << word;
    EXPECT_NEAR(box->node()->sizeDelta().x, grid->GetPosAtText(at + int(word.size()) - 1, 1).x - leftDown.x,
                0.01f)
        << label << " " << word;
}

TEST(TextSizeTest, TallPassagesBesideTheLargestGridsFitAtEveryStep) {
    // A tall phone, and a 3:4 window, where the oblong grid narrows the card by a cell.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 1440}})
        for (int order : {1, 2}) {
            float normalCell = 0;
            for (TextSize step : {TextSize::Normal, TextSize::Large, TextSize::Larger}) {
                const float scale = TextScaleOf(step);
                const std::string label = "level " + std::to_string(order) + " at " + std::to_string(scale) +
                                          " on " + std::to_string(int(screen.y));
                PlayScene scene;
                scene.renderer.SetOutputSize(int(screen.x), int(screen.y));
                scene.Boot(kTallPack, order, 3, 1,
                           [&scene, step] { scene.stores->settings().SetTextSizeStep(step); });
                ASSERT_FLOAT_EQ(scene.stage->textScale(), scale);
                const LetterLayout& layout = scene.play().layout();
                ASSERT_EQ(std::max(layout.MaxRow(), layout.MaxCol()), 10) << label;
                const PlayGameView& view = *scene.play().view();
                const PlayGameNodes& v = scene.Nodes();

                // the board gives way, never below its least cell (or below what it had already)
                const float cell = layout.KeySize() * view.boardScale();
                if (step == TextSize::Normal) {
                    normalCell = cell;
                    EXPECT_EQ(view.passageGrowth(), 0) << label;
                    EXPECT_FALSE(view.passageScrolls()) << label;
                    EXPECT_FLOAT_EQ(v.gridLayoutRect->sizeDelta().y, 340) << label;
                } else {
                    EXPECT_GT(view.passageGrowth(), 0) << label;
                    EXPECT_GE(cell, std::min(PlayGameView::kMinCellSize, normalCell) - 0.01f) << label;
                    EXPECT_LE(cell, normalCell + 0.01f) << label;
                }

                // the passage at the step's sizes, whole within its text rect
                Text* text = v.contentText;
                const float used = text->usedFontSize();
                EXPECT_GE(used, std::ceil(PlayGameView::kPassageMinSize * scale)) << label;
                EXPECT_LE(used, std::floor(PlayGameView::kPassageMaxSize * scale)) << label;
                const Rect textRect = text->node()->rect();
                bool split = true;
                EXPECT_LE(text->Measure(Passage(order), textRect.w, used, &split).y, textRect.h + 0.01f)
                    << label;
                EXPECT_FALSE(split) << label;

                // card and board apart, the title under the top bar, the visible passage inside the card
                const Bounds card = WorldBounds(v.passageRoot), board = WorldBounds(v.boardPanel);
                const Bounds window = WorldBounds(v.passageViewport), title = WorldBounds(v.titleBG->node());
                EXPECT_GE(card.yMin, board.yMax) << label;
                EXPECT_GE(WorldBounds(v.levelText->node()).yMin, title.yMax) << label;
                EXPECT_GE(window.yMin, card.yMin) << label;
                EXPECT_LE(window.yMax, card.yMax) << label;

                // what does not fit the card scrolls in it, clipped to it
                auto* scroll = v.passageViewport->GetComponent<ScrollRect>();
                const float shown = v.passageViewport->rect().h;
                const bool overflows = textRect.h > shown + 0.5f;
                EXPECT_EQ(view.passageScrolls(), overflows) << label;
                EXPECT_EQ(scroll->enabled(), overflows) << label;
                EXPECT_EQ(v.passageViewport->GetComponent<RectMask>()->enabled(), overflows) << label;
                if (overflows) {
                    // a drag up the card shows the passage's end, and picks no letters on the board
                    const Vec2 from{(window.xMin + window.xMax) / 2, window.yMin + 40};
                    scene.Down(from);
                    for (int i = 1; i <= 8; ++i) {
                        scene.Move(from + Vec2{0, 50.0f * i});
                        scene.Run(1.0 / 60);
                    }
                    scene.Up(from + Vec2{0, 400});
                    scene.Run(0.5);
                    const float room = textRect.h - shown;
                    EXPECT_GT(v.passageContent->anchoredPosition().y, room * 0.5f) << label;
                    EXPECT_LE(v.passageContent->anchoredPosition().y, room + 0.5f) << label;
                    EXPECT_TRUE(scene.Found().empty()) << label;

                    // a mouse wheel turned away from the player goes back to the top, and no further
                    InputEvent wheel;
                    wheel.type = InputEvent::Type::Wheel;
                    const Vec2 at = scene.stage->WorldToOutput(from);
                    wheel.x = at.x, wheel.y = at.y, wheel.wheel = 1;
                    const float dragged = v.passageContent->anchoredPosition().y;
                    scene.stage->HandleInput(wheel);
                    EXPECT_NEAR(v.passageContent->anchoredPosition().y,
                                std::max(0.0f, dragged - ScrollRect::kWheelStep), 0.01f)
                        << label;
                    wheel.wheel = 20;
                    scene.stage->HandleInput(wheel);
                    EXPECT_NEAR(v.passageContent->anchoredPosition().y, 0, 0.01f) << label;
                }
                if (order == 1 && step == TextSize::Larger && screen.y == 1920) {
                    EXPECT_TRUE(overflows) << "the tallest passage beside a 10 x 10 grid needs the scroll";
                }
                ExpectBoxesOverTheirWords(order, label);

                // the grid's letters grow as far as their cells allow
                for (int y = 0; y < layout.MaxRow(); ++y)
                    for (int x = 0; x < layout.MaxCol(); ++x) {
                        auto* c = scene.board().FindCell({x, y});
                        ASSERT_NE(c, nullptr);
                        const float base = WordGestureReceiver::FontSize[layout.LineSizeIndex()];
                        const float size = c->letterText->fontSize();
                        if (step == TextSize::Normal) {
                            EXPECT_EQ(size, base) << label;
                        } else {
                            EXPECT_GT(size, base) << label;
                            EXPECT_LE(size, layout.KeySize() * WordGestureReceiver::kMostLetterShare)
                                << label;
                        }
                    }
            }
        }
}

// A word found below the part of the passage that shows: the passage scrolls to it before its letters
// fly, so they land in the card, and the word's box shows whole.
TEST(TextSizeTest, AWordFoundOutOfSightScrollsThePassageToIt) {
    PlayScene scene;
    scene.Boot(kTallPack, 1, 3, 1, [&scene] { scene.stores->settings().SetTextSizeStep(TextSize::Larger); });
    const PlayGameNodes& v = scene.Nodes();
    ASSERT_TRUE(scene.play().view()->passageScrolls());
    for (const char* word : {"discerneth", "word"}) {
        GamePuzzleWord* box = LetterGridLayout::Instance->BoxOf(word);
        ASSERT_NE(box, nullptr);
        scene.SwipeWord(word);
        scene.stage->UpdateLayout();
        const Bounds shown = WorldBounds(v.passageViewport), at = WorldBounds(box->node());
        EXPECT_GE(at.yMin, shown.yMin - 0.01f) << word;
        EXPECT_LE(at.yMax, shown.yMax + 0.01f) << word;
        scene.Run(2);
    }
    EXPECT_EQ(scene.Found().size(), 2u);

    // scrolled down, then shown again: the passage starts at its top
    scene.SwipeWord("discerneth");
    ASSERT_GT(v.passageContent->anchoredPosition().y, 0);
    scene.Reopen();
    EXPECT_NEAR(v.passageContent->anchoredPosition().y, 0, 0.01f);
    EXPECT_TRUE(scene.play().view()->passageScrolls());
}

// A banner lifts the panel: at a larger size the card grows less (or scrolls more) and stays above
// the board, its boxes over their words.
TEST(TextSizeTest, ABannerTakesItsRoomFromTheGrownCard) {
    float growth[2] = {0, 0};
    for (bool banner : {false, true}) {
        const std::string label = banner ? "banner" : "no banner";
        PlayScene scene;
        scene.withAds = true;
        scene.configJson = testing::kEconomyConfig;
        const std::string at = R"("banner_ads": {"after_level": 4})";
        scene.configJson.replace(
            scene.configJson.find(at), at.size(),
            banner ? R"("banner_ads": {"after_level": 1})" : R"("banner_ads": {"after_level": 9})");
        scene.Boot(kTallPack, 2, 3, 1,
                   [&scene] { scene.stores->settings().SetTextSizeStep(TextSize::Large); });
        scene.Run(2.0);
        ASSERT_EQ(scene.ads->AdOnScreen(), banner ? "banner" : "none");
        const PlayGameNodes& v = scene.Nodes();
        growth[banner] = scene.play().view()->passageGrowth();
        EXPECT_GE(WorldBounds(v.passageRoot).yMin, WorldBounds(v.boardPanel).yMax) << label;
        EXPECT_GE(WorldBounds(v.levelText->node()).yMin, WorldBounds(v.titleBG->node()).yMax) << label;
        ExpectBoxesOverTheirWords(2, label);
    }
    EXPECT_GT(growth[0], 0);
    EXPECT_LT(growth[1], growth[0]);
}

// Answers when the test says: the desktop's text scaling may come after the play view is up.
struct LateDesktop : DesktopAppearance {
    std::function<void(std::optional<double>)> pending;
    int asked = 0;
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override { done(std::nullopt); }
    void QueryTextScaling(std::function<void(std::optional<double>)> done) override {
        ++asked;
        pending = std::move(done);
    }
};

TEST(TextSizeTest, TheDesktopsLateAnswerResizesThePlayViewAtOnceAndOnlyAtTheFirstStart) {
    PlayScene scene;
    LateDesktop desktop;
    scene.platform.appearance = &desktop;
    scene.Boot(kTallPack, 1, 3);
    ASSERT_TRUE(desktop.pending);
    EXPECT_EQ(scene.play().view()->passageGrowth(), 0);
    desktop.pending(1.25);
    scene.Run(0.1);
    EXPECT_EQ(scene.stores->settings().TextSizeStep(), TextSize::Large);
    EXPECT_FLOAT_EQ(scene.stage->textScale(), 1.25f);
    EXPECT_GT(scene.play().view()->passageGrowth(), 0);
    EXPECT_GE(scene.Nodes().contentText->usedFontSize(), 45);
    ExpectBoxesOverTheirWords(1, "after the desktop's answer");

    // the next start keeps the stored step and asks nothing
    scene.Shutdown();
    desktop.pending = {};
    scene.Boot(kTallPack, 1, 3);
    EXPECT_EQ(desktop.asked, 1);
    EXPECT_FLOAT_EQ(scene.stage->textScale(), 1.25f);
}

// The browser answers at once, while the game is being built.
struct AtOnceDesktop : DesktopAppearance {
    double factor = 1;
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override { done(std::nullopt); }
    void QueryTextScaling(std::function<void(std::optional<double>)> done) override { done(factor); }
};

TEST(TextSizeTest, AnAnswerWhileTheGameIsBuiltTakesEffectFromTheStart) {
    for (double factor : {1.0, 1.5}) {
        PlayScene scene;
        AtOnceDesktop desktop;
        desktop.factor = factor;
        scene.platform.appearance = &desktop;
        scene.Boot(kTallPack, 1, 3);
        EXPECT_FLOAT_EQ(scene.stage->textScale(), static_cast<float>(factor));
        EXPECT_TRUE(scene.stores->settings().HasTextSizeChoice());
        EXPECT_EQ(scene.play().view()->passageScrolls(), factor > 1);
    }
}

TEST(TextSizeTest, TheSettingsRowStepsThroughTheSizesAndThePlayViewFollows) {
    PlayScene scene;
    if (!scene.LoadBuiltAssets({"LocalizationConfig.json", "Localization/English/Settings.json"}))
        WL_CONTENT_MISSING("the built English texts are missing");
    scene.BootHome(kTallPack, 1, 3);
    scene.Run(1);
    ASSERT_TRUE(scene.Press("SettingsButton"));
    scene.Run(1);
    scene.ScrollToTheEnd();
    const char* names[] = {"Large", "Larger", "Normal", "Large"};
    const float scales[] = {1.25f, 1.5f, 1.0f, 1.25f};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(scene.Press("TextSizeButton")) << i;
        scene.Run(0.2);
        EXPECT_FLOAT_EQ(scene.stage->textScale(), scales[i]) << i;
        Node* button =
            scene.flow->coordinator()->pages.settingPage->Find("Card/Rows/List/TextSizeRow/TextSizeButton");
        ASSERT_NE(button, nullptr);
        Text* caption = button->GetComponentInChildren<Text>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), names[i]) << i;
    }
    EXPECT_EQ(scene.stores->settings().TextSizeStep(), TextSize::Large);
    ASSERT_TRUE(scene.Press("SettingsCloseButton"));
    scene.Run(1);
    ASSERT_TRUE(scene.Press("PlayButton"));
    scene.Run(2);
    ASSERT_EQ(scene.View(), SceneType::GamePlay);
    EXPECT_GT(scene.play().view()->passageGrowth(), 0);
    EXPECT_GE(scene.Nodes().contentText->usedFontSize(), 45);
}

}  // namespace
}  // namespace wl
