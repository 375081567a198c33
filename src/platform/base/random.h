// Seedable random numbers of our own (xoshiro256** seeded by splitmix64), so a seed gives the same
// sequence on every machine and compiler; the level tool relies on that too.
#pragma once

#include <cstdint>

namespace pim {

class Rng {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
  explicit Rng(std::uint64_t seed = kDefaultSeed) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    for (std::uint64_t& word : m_State) word = SplitMix(seed);
  }

  // Mixes two numbers into one seed; gives every level of a pack its own stream, for example.
  static std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    return SplitMix(x);
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
  }

  // Uniform in [0, bound), by rejection so no value is favoured.
  std::uint32_t Below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
      const std::uint64_t m = (Next() >> 32) * bound;
      if (static_cast<std::uint32_t>(m) >= limit) return static_cast<std::uint32_t>(m >> 32);
    }
  }

  // [min, max): whole-number ranges exclude the top; an empty range gives min.
  int Range(int min, int max) {
    return max <= min ? min : min + static_cast<int>(Below(static_cast<std::uint32_t>(max - min)));
  }
  // [min, max]: fractional ranges include both ends.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // [0, 1) with 53 bits.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // [0, 1], both ends reachable.
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }
  bool Chance(int percent) { return Range(0, 100) < percent; }

 private:
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t m_State[4];
};

// The game's shared generator.
class Random {
 public:
  static void InitState(std::uint64_t seed) { Shared().Seed(seed); }
  // A seed from the operating system, for runs that should not repeat the last launch.
  static std::uint64_t SystemSeed();
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().Value(); }
  static Rng& Shared();
};

}  // namespace pim
