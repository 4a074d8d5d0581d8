#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "../support/BuiltContent.h"
#include "LayoutInvariants.h"
#include "ShippedPack.h"
#include "board/LetterLayout.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wl {
namespace {

using testing::CheckLayout;
using testing::ShippedLevelWords;
using testing::UnplacedWords;

// Every Bible's pack: the King James, the World English Bible and the Reina-Valera.
class ShippedPackLayoutTest : public ::testing::TestWithParam<Bible> {
  protected:
    void SetUp() override {
        std::string error;
        levels_ = ShippedLevelWords(error, GetParam());
        if (levels_.empty()) WL_CONTENT_MISSING(error);
    }
    std::vector<std::vector<std::string>> levels_;
};

std::string PackName(const ::testing::TestParamInfo<Bible>& info) {
    switch (info.param) {
        case Bible::WEB:
            return "web";
        case Bible::RV:
            return "rv";
        default:
            return "kjv";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBible, ShippedPackLayoutTest,
                         ::testing::Values(Bible::KJV, Bible::WEB, Bible::RV), PackName);

TEST_P(ShippedPackLayoutTest, EveryLevelGivesASoundGrid) {
    EXPECT_EQ(levels_.size(), 1680u);
    // Five draws a level; the sanitizer run, many times slower, takes fewer (see scripts/sanitize.sh).
    uint64_t seeds = 5;
    if (const char* env = std::getenv("WL_SOUND_GRID_SEEDS")) seeds = std::max(1, std::atoi(env));
    for (size_t i = 0; i < levels_.size(); ++i) {
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            for (bool tall : {true, false}) {
                Random r(seed * 7919 + i);
                LetterLayout layout(r);
                layout.SetTallScreen(tall);
                layout.Generate(levels_[i]);
                ASSERT_EQ(CheckLayout(layout, levels_[i]), "") << "level " << i + 1 << " seed " << seed;
            }
        }
    }
}

// Every level keeps all its words for 1000 draws of the tie-breaks; the content tools choose the
// words so that this holds.
TEST_P(ShippedPackLayoutTest, NoLevelEverLosesAWord) {
    auto previous = SetLogSink([](LogLevel, std::string_view) {});
    // The sanitizer run, many times slower, looks for memory faults rather than rare draws and sets
    // a smaller sweep; the plain run keeps all 1000.
    int seeds = 1000;
    if (const char* env = std::getenv("WL_LAYOUT_SWEEP_SEEDS")) seeds = std::max(1, std::atoi(env));
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::vector<std::vector<std::string>> failures(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            Random r(t + 1);
            LetterLayout layout(r);
            for (size_t i = next++; i < levels_.size(); i = next++) {
                for (int s = 0; s < seeds; ++s) {
                    r.Seed(i * 100003 + s);
                    layout.Generate(levels_[i]);
                    auto lost = UnplacedWords(layout, levels_[i]);
                    if (!lost.empty()) {
                        std::string all;
                        for (const auto& w : levels_[i]) all += " " + w;
                        failures[t].push_back("level " + std::to_string(i + 1) + " seed " +
                                              std::to_string(s) + " loses " + lost[0] + " of" + all);
                        break;
                    }
                }
            }
        });
    for (auto& th : pool) th.join();
    SetLogSink(previous);
    for (const auto& list : failures)
        for (const auto& f : list) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace wl
