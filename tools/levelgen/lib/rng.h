// The tool's own random generator, so a seed gives the same levels on every machine and compiler.
#pragma once

#include <cstdint>

namespace pim::levelgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) {
    for (uint64_t& word : m_State) word = SplitMix(seed);
  }

  // Mixes several numbers into one seed; used to give every level its own stream.
  static uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t x = a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    return SplitMix(x);
  }

  uint64_t Next() {
    const uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    const uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
  }

  // Uniform in [0, bound), by rejection so no value is favoured.
  uint32_t Below(uint32_t bound) {
    if (bound <= 1) return 0;
    const uint32_t limit = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
      const uint64_t m = (Next() >> 32) * bound;
      if (static_cast<uint32_t>(m) >= limit) return static_cast<uint32_t>(m >> 32);
    }
  }

  // Uniform in [lo, hi); lo when the range is empty.
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Below(static_cast<uint32_t>(hi - lo))); }

  // Uniform in [0, 1) with 53 bits.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

  bool Chance(int percent) { return Range(0, 100) < percent; }

 private:
  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t m_State[4];
};

}  // namespace pim::levelgen
