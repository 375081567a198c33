// xoshiro128** and its ranges.
#include "platform/flow/random.h"

namespace pim {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Rng::Seed(std::uint64_t seed) {
  std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
  m_S[0] = static_cast<std::uint32_t>(a);
  m_S[1] = static_cast<std::uint32_t>(a >> 32);
  m_S[2] = static_cast<std::uint32_t>(b);
  m_S[3] = static_cast<std::uint32_t>(b >> 32);
  if ((m_S[0] | m_S[1] | m_S[2] | m_S[3]) == 0) m_S[0] = 1;
}

std::uint32_t Rng::Next() {
  std::uint32_t result = Rotl(m_S[1] * 5, 7) * 9;
  std::uint32_t t = m_S[1] << 9;
  m_S[2] ^= m_S[0];
  m_S[3] ^= m_S[1];
  m_S[1] ^= m_S[2];
  m_S[0] ^= m_S[3];
  m_S[2] ^= t;
  m_S[3] = Rotl(m_S[3], 11);
  return result;
}

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift keeps the result unbiased enough for games and identical everywhere.
  std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Rng::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

Rng& Random::Shared() {
  static Rng rng;
  return rng;
}

}  // namespace pim
