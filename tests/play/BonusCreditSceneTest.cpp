#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "content/GameInfoHolder.h"
#include "content/WordDictionary.h"
#include "engine/Text.h"
#include "play/BonusWordBtn.h"
#include "play/PendingRewards.h"
#include "screens/UIViewController.h"

// The bonus words' coins on a first completion, through the whole game: the counter, the coins
// that fly from the button, the one credit when the last coin lands, and what a game closed on
// the completion screen pays at its next start.

namespace wl {
namespace {

using testing::BootEconomy;
using testing::Economy;
using testing::PlayScene;

float Coins(PlayScene& s) {
    return s.stores->data().CoinBalance();
}

void FindBonusWords(PlayScene& s, int n) {
    static const char* words[] = {"ROW", "ART", "TAP", "PAT", "RAT", "TAR", "OAT", "MAP"};
    for (int i = 0; i < n; ++i) s.stores->dictionary().AddWord(words[i]);
    s.Run(0.1);
}

void FinishLevel(PlayScene& s) {
    for (const auto& word : std::vector<std::string>(s.stores->info().currentLevel()->puzzleItems))
        s.SwipeWord(word);
}

bool Visible(PlayScene& s, const std::string& name) {
    for (const auto& b : s.probe().VisibleButtons())
        if (b.name == name) return true;
    return false;
}

std::string Counter(PlayScene& s) {
    return nlohmann::json::parse(s.probe().DumpJson())["bonusWordCounter"];
}

// The stored list of found bonus words is outside input: "ABC" a thousand times once paid 5000
// coins. Only words of the word list count, each once, and only those that lie on the level's
// grid; the level pays for those alone.
TEST(BonusCreditSceneTest, AStoredListPaysOnlyForRealWordsOnTheGrid) {
    PlayScene scene;
    if (!scene.LoadEnglishBonusList()) GTEST_SKIP() << "the content is not built";
    std::string forged = "ROW,row,ROW,TAP,HEAVEN,XQZV";  // level 4's grid holds ROW and TAP
    for (int i = 0; i < 1000; ++i) forged += ",ABC";
    scene.configJson = testing::kEconomyConfig;
    scene.Boot(testing::kEconomyPack, 4, 4, 1, [&] {
        scene.prefs.SetString(GameData::SaveLayoutStr(), testing::kLevel4Layout);
        scene.prefs.SetString("en_bonus_Dictionary_Word", forged);
    });
    EXPECT_EQ(scene.stores->dictionary().playerDiscoveredBonusWord, (std::vector<std::string>{"ROW", "TAP"}));
    EXPECT_EQ(scene.prefs.GetString("en_bonus_Dictionary_Word"), "ROW,TAP") << "stored again, cut down";
    EXPECT_EQ(Counter(scene), "2");
    FinishLevel(scene);
    scene.Run(1.4);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_FLOAT_EQ(PendingRewards(scene.stores->data(), scene.prefs).BonusCoins(),
                    2 * scene.stores->config().BonusWordRewardCoins);
}

TEST(BonusCreditSceneTest, ThreeBonusWordsPayOnceWhenTheirLastCoinLands) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    ASSERT_TRUE(scene.Press("BonusWordButton")) << "the newest level shows the bonus-word button";
    // The tap opened the bonus-word list; the back key puts it away before the board is played.
    scene.Run(0.6);
    scene.flow->coordinator()->TryHidePresendingView();
    scene.Run(0.6);
    FindBonusWords(scene, 3);
    EXPECT_EQ(Counter(scene), "3");
    const float before = Coins(scene);
    FinishLevel(scene);
    scene.Run(1.4);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_FLOAT_EQ(PendingRewards(scene.stores->data(), scene.prefs).BonusCoins(), 15)
        << "put aside at once";
    auto* bonus = Economy(scene).buttons.bonus;
    int mostCoins = 0;
    float paidWhileFlying = 0;
    for (int i = 0; i < 240; ++i) {
        scene.Run(1.0 / 60);
        if (bonus->coinsFlying() > 0) paidWhileFlying = std::max(paidWhileFlying, Coins(scene) - before);
        mostCoins = std::max(mostCoins, bonus->coinsFlying());
    }
    EXPECT_EQ(mostCoins, 3);
    EXPECT_FLOAT_EQ(paidWhileFlying, 0) << "nothing is paid before the last coin lands";
    EXPECT_FLOAT_EQ(Coins(scene), before + 15);
    EXPECT_EQ(Counter(scene), "");
    EXPECT_FALSE(scene.prefs.HasKey(PendingRewards::kBonusCoinsKey));
    scene.Run(3.0);
    EXPECT_FLOAT_EQ(Coins(scene), before + 15) << "paid once";
    // The next level starts with no bonus words: the last level's are neither counted nor "found".
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(1.5);
    ASSERT_EQ(scene.CurrentOrder(), 5);
    EXPECT_TRUE(scene.stores->dictionary().playerDiscoveredBonusWord.empty());
    EXPECT_TRUE(scene.stores->dictionary().isNewMatchWord("ROW"));
    EXPECT_EQ(Counter(scene), "");
}

TEST(BonusCreditSceneTest, SevenBonusWordsFlyFiveCoinsAndPaySeven) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    FindBonusWords(scene, 7);
    const float before = Coins(scene);
    FinishLevel(scene);
    auto* bonus = Economy(scene).buttons.bonus;
    int mostCoins = 0;
    for (int i = 0; i < 360; ++i) {
        scene.Run(1.0 / 60);
        mostCoins = std::max(mostCoins, bonus->coinsFlying());
    }
    EXPECT_EQ(mostCoins, BonusWordBtn::kMaxCoins);
    EXPECT_FLOAT_EQ(Coins(scene), before + 7 * 5);
}

// A replayed level pays no bonus coins: no button, nothing put aside, no credit, for the same
// two bonus words that pay on the newest level.
TEST(BonusCreditSceneTest, AReplayedLevelHasNoBonusWordButtonAndPaysNoBonusCoins) {
    struct Case {
        int level, unlock;
        bool button;
        float paid;
    };
    for (const Case& c : {Case{4, 4, true, 2 * 5}, Case{2, 4, false, 0}}) {
        SCOPED_TRACE(c.level);
        PlayScene scene;
        BootEconomy(scene, c.level, c.unlock);
        EXPECT_EQ(Visible(scene, "BonusWordButton"), c.button);
        FindBonusWords(scene, 2);
        ASSERT_EQ(scene.stores->dictionary().playerDiscoveredBonusWord.size(), 2u) << "found either way";
        const float before = Coins(scene);
        FinishLevel(scene);
        scene.Run(1.4);
        ASSERT_EQ(scene.View(), SceneType::GameComplete);
        EXPECT_FLOAT_EQ(PendingRewards(scene.stores->data(), scene.prefs).BonusCoins(), c.paid);
        scene.Run(4.0);
        EXPECT_FLOAT_EQ(Coins(scene), before + c.paid);
    }
}

// Closed on the completion screen before the coins land and before the collect tap: the next
// start pays the bonus coins and the series reward, once.
TEST(BonusCreditSceneTest, ClosingOnTheCompletionScreenLosesNeitherBonusCoinsNorTheSeriesReward) {
    PlayScene scene;
    BootEconomy(scene, 5, 5);  // the last level of the pack's one series
    FindBonusWords(scene, 2);
    const float before = Coins(scene);
    FinishLevel(scene);
    scene.Run(1.4);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_FLOAT_EQ(Coins(scene), before);
    scene.Shutdown();
    scene.BootHome(testing::kEconomyPack, 5, 5);
    EXPECT_FLOAT_EQ(Coins(scene), before + 2 * 5 + 40);
    scene.Shutdown();
    scene.BootHome(testing::kEconomyPack, 5, 5);
    EXPECT_FLOAT_EQ(Coins(scene), before + 2 * 5 + 40) << "paid once";
}

}  // namespace
}  // namespace wl
