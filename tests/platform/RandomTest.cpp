/*
 * Checks the seeded generator for repeatability, exact output, range limits and evenness, and the
 * system seed source for variety. Apart from that last source the seeds are fixed, so the
 * statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace wl {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<uint64_t> first, second, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextU64());
        second.push_back(b.NextU64());
        other.push_back(c.NextU64());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    a.Seed(42);
    EXPECT_EQ(a.NextU64(), first[0]);
    Random zero(0);
    EXPECT_NE(zero.NextU64(), zero.NextU64());  // an all-zero state would repeat 0 for ever
}

// The sequence feeds saved board layouts, so it must be the published generator exactly: the
// state comes from splitmix64 (seed 0 gives 0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4, ...) and the
// first xoshiro256** output is rotl(s1 * 5, 7) * 9.
TEST(Random, SeedingFollowsTheReferenceGenerators) {
    Random zero(0);
    // With seed 0 the state word s1 is the second splitmix64 output. A 64-bit rotation left by 7
    // joins the value shifted left by 7 with its top 7 bits, shifted right by 57.
    const uint64_t s1 = 0x6e789e6aa1b965f4ULL * 5;
    EXPECT_EQ(zero.NextU64(), ((s1 << 7) | (s1 >> 57)) * 9);
}

TEST(Random, IntegerRangesStayInBoundsAndCoverThem) {
    Random r(7);
    struct Case {
        int low, high;
    };
    // The upper end is excluded: {0, 1} can only give 0, and {-5, 5} has 10 values, -5 to 4. With
    // at most 26 values, 2000 draws leave practically no chance of missing one.
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {10, 17}, {0, 26}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low) << c.low << ".." << c.high;
    }
    // An empty or reversed range answers its lower end.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so it catches a signed
        // overflow in the width.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, SmallRangesAreEven) {
    Random r(99);
    const int n = 300000;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
    double chi = 0;
    // Each count should be near 100000. Counts of 100300, 99900 and 99800 would give 0.9 + 0.1 +
    // 0.4 = 1.4, well under the limit.
    for (int c : counts) chi += (c - n / 3.0) * (c - n / 3.0) / (n / 3.0);
    EXPECT_LT(chi, 13.8);  // p = 0.001 for two degrees of freedom
}

TEST(Random, FloatRangesAreInclusive) {
    Random r(3);
    // Both start outside 0..1 on the far side, so the first draw replaces them.
    float lowest = 2, highest = -1;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float f = r.Range(-0.3f, 0.7f);
        ASSERT_GE(f, -0.3f);
        ASSERT_LE(f, 0.7f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SystemSeedsDiffer) {
    std::set<uint64_t> seeds;
    for (int i = 0; i < 20; ++i) seeds.insert(RandomSeedFromSystem());
    // Allows a few repeats and fails only on a source that is stuck or nearly so.
    EXPECT_GT(seeds.size(), 15u);
}

}  // namespace
}  // namespace wl
