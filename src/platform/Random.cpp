#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace wl {

namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 too) over the whole state, which must never be all zero.
    seed_ = seed;
    uint64_t state = seed;
    for (uint64_t& s : s_) s = SplitMix64(state);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    const uint64_t span = static_cast<uint64_t>(int64_t{highExclusive} - int64_t{low});
    // Reject the few values at the bottom that would make some results more likely than others.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r;
    do {
        r = NextU64();
    } while (r < threshold);
    return static_cast<int>(int64_t{low} + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out and every step is a float.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
}

float Random::Range(float low, float high) {
    float v = low + (high - low) * Value();
    return std::clamp(v, std::min(low, high), std::max(low, high));
}

uint64_t RandomSeedFromSystem() {
    std::random_device device;
    uint64_t state = (uint64_t{device()} << 32) ^ device();
    state ^= static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return SplitMix64(state);
}

}  // namespace wl
