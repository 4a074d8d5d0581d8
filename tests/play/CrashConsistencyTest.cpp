// The game is stopped just before each of its preference writes in turn while three levels are
// played, restarted on what a real store would have kept, and checked the way a player would:
// the level on the board is real and at or below the unlocked one, its found words belong to it,
// its passage is its own, the coins are what they were, and the level still completes exactly
// when its last word is found.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "PlayScene.h"
#include "board/LetterTray.h"
#include "board/MatchedWordHandler.h"
#include "board/PassageMarkup.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;
using Values = std::map<std::string, MemoryPrefStore::Value, std::less<>>;

const std::string kPack =
    "Genesis 1:3#And GOD said, Let there be LIGHT: and there was LIGHT.#GOD;LIGHT;SAID\n"
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: beside the still WATERS.#PASTURES;WATERS;GREEN\n"
    "John 1:1#In the BEGINNING was the WORD, and the WORD was with GOD.#WORD;BEGINNING;GOD\n"
    "John 11:35#JESUS WEPT, and the JEWS said, Behold how he LOVED him.#JESUS;WEPT;LOVED;JEWS\n";
constexpr int kFirst = 2;  // level 1 is the tutorial's; play 2, 3 and 4
constexpr int kLevels = 3;

// The committed values as bytes through a pipe: kind, key, value.
void Put(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}
std::string Serialize(const Values& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        char kind = static_cast<char>(value.index());
        uint32_t n = static_cast<uint32_t>(key.size());
        Put(out, &kind, 1);
        Put(out, &n, 4);
        out += key;
        if (const int* i = std::get_if<int>(&value)) Put(out, i, 4);
        if (const float* f = std::get_if<float>(&value)) Put(out, f, 4);
        if (const std::string* s = std::get_if<std::string>(&value)) {
            n = static_cast<uint32_t>(s->size());
            Put(out, &n, 4);
            out += *s;
        }
    }
    return out;
}
Values Deserialize(const std::string& in) {
    Values values;
    size_t at = 0;
    auto take = [&](void* p, size_t n) {
        std::memcpy(p, in.data() + at, n);
        at += n;
    };
    while (at < in.size()) {
        char kind = 0;
        uint32_t n = 0;
        take(&kind, 1);
        take(&n, 4);
        std::string key = in.substr(at, n);
        at += n;
        if (kind == 0) {
            int i = 0;
            take(&i, 4);
            values[key] = i;
        } else if (kind == 1) {
            float f = 0;
            take(&f, 4);
            values[key] = f;
        } else {
            take(&n, 4);
            values[key] = in.substr(at, n);
            at += n;
        }
    }
    return values;
}

// Plays the three levels word by word, each through the completion view's next button.
void PlayThreeLevels(PlayScene& scene) {
    scene.Boot(kPack, kFirst, kFirst);
    for (int k = 0; k < kLevels; ++k) {
        auto* matched = MatchedWordHandler::Instance;
        const std::vector<std::string> words = matched ? matched->levelWord : std::vector<std::string>{};
        for (const auto& w : words) {
            scene.SwipeWord(w);
            scene.Run(0.4);
        }
        scene.Run(2.0 + 3.5);  // letters land, "win", the staged completion view
        scene.Press("NextButton");
        scene.Run(1.5);
    }
}

bool Completed(PlayScene& scene) {
    return scene.View() == SceneType::GameComplete;
}

struct Outcome {
    bool reached = false;  // the game was stopped at the write asked for
    Values committed;
};

// Runs the game in a child that stops just before write `stopAt`.
Outcome RunUntilWrite(int stopAt) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        PlayScene scene;
        scene.prefs.beforeWrite = [&](int n, std::string_view) {
            if (n != stopAt) return;
            std::string bytes = Serialize(scene.prefs.Committed());
            for (size_t done = 0; done < bytes.size();) {
                ssize_t w = ::write(fds[1], bytes.data() + done, bytes.size() - done);
                if (w <= 0) ::_exit(2);
                done += static_cast<size_t>(w);
            }
            ::_exit(0);  // no destructors, no flush: as a kill would leave it
        };
        PlayThreeLevels(scene);
        ::_exit(3);  // played to the end without reaching the write
    }
    ::close(fds[1]);
    std::string bytes;
    char buf[65536];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome out;
    out.reached = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (out.reached) out.committed = Deserialize(bytes);
    return out;
}

std::string StripTags(std::string text) {
    for (size_t at; (at = text.find("<Color=#")) != std::string::npos;)
        text.erase(at, PassageMarkup::kOpenLength);
    for (size_t at; (at = text.find(PassageMarkup::kClose)) != std::string::npos;)
        text.erase(at, PassageMarkup::kClose.size());
    return text;
}

TEST(CrashConsistencyTest, EveryStopBetweenTwoWritesRestartsIntoAConsistentGame) {
    // The whole run once, for the number of writes and the coins a player starts with.
    int totalWrites = 0;
    float startCoins = 0;
    std::vector<std::string> keys;  // of each write, for the report
    {
        PlayScene scene;
        scene.prefs.beforeWrite = [&](int, std::string_view key) { keys.emplace_back(key); };
        PlayThreeLevels(scene);
        totalWrites = scene.prefs.WriteCount();
        startCoins = scene.stores->data().CoinBalance();
        ASSERT_EQ(scene.CurrentOrder(), kFirst + kLevels) << "the run must finish its three levels";
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    ASSERT_GT(totalWrites, 30);
    if (std::getenv("WL_CRASH_KEYS"))
        for (size_t i = 0; i < keys.size(); ++i) std::printf("write %zu: %s\n", i, keys[i].c_str());
    int checked = 0;
    for (int stopAt = 0; stopAt < totalWrites; ++stopAt) {
        Outcome out = RunUntilWrite(stopAt);
        if (!out.reached) break;
        ++checked;
        const std::string where =
            "stopped before write " + std::to_string(stopAt) + " (" + keys[stopAt] + ")";
        PlayScene scene;
        scene.prefs.Restore(out.committed);
        scene.Boot(kPack, 0, 0);

        const int order = scene.CurrentOrder();
        ASSERT_GE(order, 1) << where;
        ASSERT_LE(order, scene.stores->data().UnlockLevel()) << where;
        auto level = scene.stores->levels().LevelAt(order);
        ASSERT_TRUE(level) << where;
        auto* matched = MatchedWordHandler::Instance;
        ASSERT_TRUE(matched) << where;
        for (const auto& w : scene.Found())
            EXPECT_NE(std::find(level->puzzleItems.begin(), level->puzzleItems.end(), w),
                      level->puzzleItems.end())
                << where << ": found word " << w << " is not a word of level " << order;
        EXPECT_EQ(StripTags(scene.Passage()), level->original) << where;
        const float coins = scene.stores->data().CoinBalance();
        EXPECT_TRUE(std::isfinite(coins)) << where;
        EXPECT_GE(coins, startCoins) << where;

        // The level completes when, and only when, its last word is found.
        std::vector<std::string> left = matched->unMatchedLevelWord;
        if (!matched->levelCompleted()) {
            for (size_t i = 0; i < left.size(); ++i) {
                EXPECT_FALSE(Completed(scene)) << where << ": completed with words unfound";
                scene.SwipeWord(left[i]);
                scene.Run(0.4);
            }
        }
        scene.Run(2.0);
        EXPECT_TRUE(Completed(scene)) << where << ": the level did not complete";
        if (::testing::Test::HasFailure()) break;  // one clear report, not a hundred
    }
    EXPECT_GT(checked, 30);
}

// What a stop between two writes of an older build could leave: a found word of another level,
// and a passage stored before the last word's letters landed. The level shows neither.
TEST(CrashConsistencyTest, LoadIgnoresStrangersAndAlignsThePassageWithTheFinds) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    scene.SwipeWord("LORD");
    scene.Run(1.0);
    const std::string passageWithLord = scene.Passage();  // LORD landed, the others coloured
    scene.SwipeWord("WANT");
    scene.Run(0.05);  // WANT is stored, its letters are still in the air
    scene.prefs.SetString(GameData::ContentWithColorSaveKey(), passageWithLord);
    scene.prefs.SetString(GameData::MatchedWordKey(), "LORD,PASTURES,WANT,LORD");
    scene.Shutdown();
    scene.Boot(kPack, 0, 0);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"LORD", "WANT"}));
    const std::string passage = scene.Passage();
    EXPECT_FALSE(PassageMarkup::IsTagged(passage, passage.find("WANT"), 4)) << passage;
    EXPECT_TRUE(PassageMarkup::IsTagged(passage, passage.find("SHEPHERD"), 8)) << passage;
    EXPECT_EQ(scene.prefs.GetString(GameData::ContentWithColorSaveKey()), passage);
    scene.SwipeWord("SHEPHERD");
    scene.Run(2.0);
    EXPECT_TRUE(Completed(scene));
}

}  // namespace
}  // namespace wl
