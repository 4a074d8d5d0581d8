#pragma once
// The game with a configuration of its own (hint 20, fan 30, bonus 5, video 25 coins) over a
// pack of five levels. Level 4 has a saved 5 x 5 board: its four words on rows 0 to 3 and nine
// filler letters (column 4 and row 4), so the fan's counts are known.
#include <set>
#include <string>

#include "PlayScene.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"

namespace wl::testing {

inline const std::string kEconomyConfig = R"({
  "init_coins": 200, "hint_coins": 20, "fan_coins": 30, "bonus_coins": 5, "star_coins": 1,
  "video_reward_coins": 25, "chapter_reward_coins": 40, "brilliance_number": [1, 2, 3],
  "review_level": [],
  "daily_reward": [{"type": "coins", "count": 50, "prob": 1}],
  "full_ads": {"after_level": 3, "time_restrict": 60, "every_level": 2},
  "banner_ads": {"after_level": 4},
  "notification": [{"after_day": 1, "content": "gift"}]
})";

inline const std::string kEconomyPack =
    "Genesis 1:1#In the beginning GOD created the HEAVEN and the EARTH.#GOD;HEAVEN;EARTH\n"
    "Psalm 23:1#The LORD is my shepherd; I shall not WANT.#LORD;WANT\n"
    "Psalm 23:2#He maketh me to lie DOWN in GREEN pastures.#GREEN;DOWN\n"
    "Psalm 119:105#Thy WORD is a LAMP unto my FEET, and a light unto my PATH.#WORD;LAMP;FEET;PATH\n"
    "John 1:1#In the BEGINNING was the WORD.#BEGINNING;WORD\n";

inline const std::string kLevel4Layout =
    "WORD,WORD,0,0,1;LAMP,LAMP,0,1,1;FEET,FEET,0,2,1;PATH,PATH,0,3,1;"
    "Empty_0,X,4,0,0;Empty_1,X,4,1,0;Empty_2,X,4,2,0;Empty_3,X,4,3,0;Empty_4,X,4,4,0;"
    "Empty_5,Q,0,4,0;Empty_6,Q,1,4,0;Empty_7,Q,2,4,0;Empty_8,Q,3,4,0;"
    "Empty_9,Z,0,5,0;Empty_10,Z,1,5,0;Empty_11,Z,2,5,0;Empty_12,Z,3,5,0;Empty_13,Z,4,5,0";

// Boots level `current` of the pack with `unlock` unlocked; level 4 on its frontier gets its
// saved board unless the store already has one.
inline void BootEconomy(PlayScene& scene, int current, int unlock) {
    scene.configJson = kEconomyConfig;
    for (const char* clip : {"hint", "shuffle", "coin", "coin_done"})
        scene.files.SetAsset(std::string("AudioClip/") + clip + ".wav", "clip");
    scene.Boot(kEconomyPack, current, unlock, 1, [&scene, current, unlock] {
        if (current == 4 && unlock == 4 && !scene.prefs.HasKey(GameData::SaveLayoutStr()))
            scene.prefs.SetString(GameData::SaveLayoutStr(), kLevel4Layout);
    });
}

inline const EconomyViews& Economy(PlayScene& scene) {
    return *scene.flow->economy();
}

// The grey (blown away) cells, as "x,y".
inline std::set<std::string> GreyCells(PlayScene& scene) {
    std::set<std::string> out;
    for (const auto& [p, cell] : scene.board().cells())
        if (cell->unused) out.insert(std::to_string(p.x) + "," + std::to_string(p.y));
    return out;
}

inline std::vector<std::string> HintedWords() {
    std::vector<std::string> out;
    if (auto* grid = LetterGridLayout::Instance)
        for (const auto& [word, box] : grid->boxes())
            if (box->haveHint) out.push_back(word);
    return out;
}

}  // namespace wl::testing
