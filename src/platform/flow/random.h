// Seedable random numbers of our own, so a seed gives the same sequence on every machine.
#pragma once

#include <cstdint>

namespace pim {

// xoshiro128** seeded through splitmix64.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t Next();
  // [min, max): the top is excluded; an empty range gives min.
  int Range(int min, int max);
  // [min, max]: both ends included.
  float Range(float min, float max);
  float Value();  // [0, 1]

 private:
  std::uint32_t m_S[4]{};
};

class Random {
 public:
  static void InitState(std::uint64_t seed) { Shared().Seed(seed); }
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().Value(); }
  static Rng& Shared();
};

}  // namespace pim
