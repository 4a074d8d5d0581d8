#pragma once
// Seedable uniform random source with the same sequence on every platform and compiler.
#include <cstdint>

namespace wl {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed);
    void Seed(uint64_t seed);
    // The seed last given, from which streams of their own are derived without drawing from this one.
    uint64_t SeedValue() const { return seed_; }
    int Range(int low, int highExclusive);  // [low, high); answers low when high <= low
    float Range(float low, float high);     // [low, high]
    float Value();                          // [0, 1]
    uint64_t NextU64();

  private:
    uint64_t s_[4];
    uint64_t seed_ = 0;
};

// A seed from the operating system for normal play.
uint64_t RandomSeedFromSystem();

}  // namespace wl
