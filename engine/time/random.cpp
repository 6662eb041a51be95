/*
 * Expands a 64-bit seed into four words of generator state and turns its output into integers and
 * floats. Both ranges and Value() draw through NextU64, so results depend on the seed and the
 * draws made before.
 */
#include "engine/time/random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) noexcept {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) noexcept {
  // SplitMix advances the local `seed` by reference, so the four words differ and cannot all be
  // zero, a state NextU64 would never leave.
  for (auto& s : state_) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() noexcept {  // xoshiro256**
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) noexcept {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because INT_MIN to INT_MAX overflows an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For a span of 10, the limit ends in 610, so the six values ending in 610 to 615 are redrawn.
  std::uint64_t x = NextU64();
  while (x >= limit) x = NextU64();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

float Random::Value() noexcept {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) noexcept {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
